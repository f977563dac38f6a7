// A card's own actions on its row (RecordImportCards): editing its values
// in a dialog, taking it off the list, and its photo shown large; and the
// question before rows that may be stored go out again.
#include "record_import_tab.h"

#include "record_import_cards.h"
#include "ui/glass/glass_builders.h"
#include "ui/glass/glass_dialog.h"
#include "ui/image_viewer.h"
#include "ui/picture_reading.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The button is made without a parent, so whoever receives it has to place it in a dialog. An
// invalid color, which is what {} gives, selects the plain text look; a valid one gives a filled
// pill, 10 percent darker in its second color.
QPushButton *dialogButton(const QString &text, const QString &name, const QColor &fill)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumHeight(38);
    if (fill.isValid()) {
        Theme::setStyleRole(button, QStringLiteral("pillFilled"));
        Theme::setRoleColors(button, fill, fill.darker(110), {}, Qt::white);
    } else {
        button->setProperty("kind", "text");
    }
    return button;
}

// Cancel closes with false, the other with true.
QList<QWidget *> answerButtons(const QString &yes, const QString &yesName, const QColor &yesFill)
{
    // The order matters to callers: Cancel comes first and the confirming button last, and editRow
    // picks its Save button with last(). Each button is also the context of its own connection, so
    // the handler ends with the button.
    QPushButton *cancel = dialogButton(QStringLiteral("Cancel"), QStringLiteral("dialogCancel"), {});
    QPushButton *ok = dialogButton(yes, yesName, yesFill);
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    return {cancel, ok};
}

} // namespace

// Turns a row's id back into its present index, or -1 once the row is gone. Ids stay with their
// row while indexes shift, so code that waited for a dialog must ask here again before it touches
// m_rows.
int RecordImportTab::indexOfRow(int id) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id)
            return i;
    return -1;
}

// Builds one field for each entry of editFields, waits for the dialog, then writes the texts into
// the row found again by its id. Nothing in m_rows changes until Save was pressed and the checks
// after the wait have passed.
QCoro::Task<> RecordImportTab::editRow(int index)
{
    if (!m_shape.cards || m_busy || m_importRunning || index < 0 || index >= m_rows.size())
        co_return;
    // This refers into the tab's own m_shape, so after the wait it may be read only once self has
    // proved that the tab still exists.
    const RecordImportCards &words = *m_shape.cards;
    const int id = m_rows.at(index).id;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("importRowEditor"));
    auto *v = new QVBoxLayout(content);
    // Room above the first field for its label on the outline.
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(14);
    // Pairs each key with a function that reads its field, so the Save handler needn't know
    // whether a line edit or a text box holds the text.
    QList<std::pair<QString, std::function<QString()>>> typed;
    for (int i = 0; i < words.editFields.size(); ++i) {
        const auto &[label, key] = words.editFields.at(i);
        const QString value = m_rows.at(index).value(key);
        // Outlined fields, each its label on its outline.
        GlassInputDecoration decoration;
        decoration.label = label;
        // Chosen by position, not by key: of three fields, 0 and 1 become line edits and 2 the
        // box. A single field is also the last and gets the box.
        if (i == words.editFields.size() - 1) {
            // The last on two lines.
            auto *box = new QPlainTextEdit(value, content);
            box->setObjectName(QStringLiteral("edit_") + key);
            Theme::setStyleRole(box, QStringLiteral("glassField"));
            box->setFont(Glass::font(decoration.fontSize));
            // The metrics come from the font set just above, so that call has to stay first. With
            // a line spacing of 20 the box is 20 * 2 + 28 = 68 high.
            box->setFixedHeight(box->fontMetrics().lineSpacing() * 2 + 28);
            GlassInternal::attachDecoration(box, QMargins(8, 8, 8, 8), decoration, false);
            v->addWidget(box);
            typed.append({key, [box] { return box->toPlainText(); }});
        } else {
            auto *line = new QLineEdit(value, content);
            line->setObjectName(QStringLiteral("edit_") + key);
            glassInputDecoration(line, QMargins(12, 12, 12, 12), decoration);
            v->addWidget(line);
            typed.append({key, [line] { return line->text(); }});
        }
    }
    // The tab can be destroyed while the dialog is open, and the coroutine would then resume with
    // a dangling this. The guarded pointer turns null in that case.
    QPointer<RecordImportTab> self(this);
    const QList<QWidget *> buttons = answerButtons(QStringLiteral("Save"), QStringLiteral("dialogSave"), m_shape.accent.strong);
    // Read as Save is pressed, before the dialog and its fields go.
    auto values = std::make_shared<QHash<QString, QString>>();
    auto *save = static_cast<QPushButton *>(buttons.last());
    // Drops the close handler that answerButtons connected. Slots run in the order they were
    // connected, so it would otherwise close the dialog before the fields were read.
    save->disconnect();
    connect(save, &QPushButton::clicked, save, [save, values, typed] {
        for (const auto &[key, text] : typed)
            values->insert(key, text());
        closeGlassDialog(save, true);
    });
    const std::optional<bool> saved = co_await awaitGlassDialog<bool>(openGlassDialog(this, words.editAsk.title, content, buttons));
    // A dialog that ended without an answer counts as Cancel.
    if (!self || !saved.value_or(false))
        co_return;
    const int now = indexOfRow(id); // the list may have changed meanwhile
    if (now < 0 || m_importRunning)
        co_return;
    // Each field of the dialog is written back, whether or not its text changed, and the problem
    // noted for that cell is cleared with it. Where editedValue is set, it turns the typed text
    // into the stored value.
    for (auto it = values->cbegin(); it != values->cend(); ++it) {
        m_rows[now].values.insert(it.key(), words.editedValue ? words.editedValue(it.key(), it.value()) : it.value());
        m_rows[now].cellProblems.remove(it.key());
    }
    m_runner.rowEdited(id);
    rowUpdated(now);
    if (!words.editAsk.done.isEmpty())
        success(words.editAsk.done);
}

// Asks first, then removes the row by its id. If the row stood at index 4 and an earlier one left
// while the question was open, indexOfRow gives 3 and the right row still goes.
QCoro::Task<> RecordImportTab::deleteRow(int index)
{
    if (!m_shape.cards || m_busy || m_importRunning || index < 0 || index >= m_rows.size())
        co_return;
    const RecordImportCards &words = *m_shape.cards;
    const int id = m_rows.at(index).id;
    auto *question = new QLabel(words.removeAsk.question.arg(titleOf(m_rows.at(index))));
    question->setObjectName(QStringLiteral("importRowDeleteQuestion"));
    question->setWordWrap(true);
    // The title comes from the row's data; as plain text, any markup in it is shown as typed
    // instead of being rendered.
    question->setTextFormat(Qt::PlainText);
    Theme::setText(question, Tokens::Type::body, Tokens::text);
    QPointer<RecordImportTab> self(this);
    const std::optional<bool> yes = co_await showGlassDialog<bool>(
        this, words.removeAsk.title, question, answerButtons(words.remove, QStringLiteral("dialogDelete"), Tokens::error));
    if (!self || !yes.value_or(false))
        co_return;
    const int now = indexOfRow(id);
    if (now < 0 || m_importRunning)
        co_return;
    m_rows.removeAt(now);
    // The copies are kept by row id, so this entry has to go along with the row. The views are
    // reloaded only afterwards, from the shortened list.
    m_photoCopies.remove(id);
    reloadRows();
    refresh();
    if (!words.removeAsk.done.isEmpty())
        success(words.removeAsk.done);
}

// The result has three states: no value when the question was cancelled or closed, false to leave
// the rows in question out, true to send them again. Callers must test for a value before they
// read the bool.
QCoro::Task<std::optional<bool>> RecordImportTab::resendAsked(int count)
{
    const RecordImportTexts &t = m_shape.texts;
    // The wording for a single row is used only if there is one; otherwise the count is put into
    // the general text, also when it is 1.
    auto *question = new QLabel(count == 1 && !t.resendOne.isEmpty() ? t.resendOne : t.resendAsk.arg(count));
    question->setObjectName(QStringLiteral("importResendQuestion"));
    question->setWordWrap(true);
    Theme::setText(question, Tokens::Type::body, Tokens::text);
    QPushButton *cancel = dialogButton(QStringLiteral("Cancel"), QStringLiteral("dialogCancel"), {});
    QPushButton *skip = dialogButton(count == 1 ? t.resendSkipOne : t.resendSkip, QStringLiteral("dialogSkip"), {});
    QPushButton *again = dialogButton(t.resend, QStringLiteral("dialogResend"), m_shape.accent.strong);
    // The answers are ints because a bool can't tell three buttons apart. Their type has to match
    // the int that showGlassDialog waits for below.
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, 0); });
    connect(skip, &QPushButton::clicked, skip, [skip] { closeGlassDialog(skip, 1); });
    connect(again, &QPushButton::clicked, again, [again] { closeGlassDialog(again, 2); });
    const QList<QWidget *> actions{cancel, skip, again};
    const QString title = t.resendTitle;
    // No member is read after this wait, so no guarded pointer to the tab is needed here.
    const std::optional<int> answer = co_await showGlassDialog<int>(this, title, question, actions);
    if (!answer || *answer == 0)
        co_return std::nullopt;
    co_return *answer == 2;
}

// Works during an import too, since it only reads the row. Without a photo path it does nothing.
void RecordImportTab::viewRowPhoto(int index)
{
    if (!m_shape.cards || index < 0 || index >= m_rows.size() || m_rows.at(index).photoPath.isEmpty())
        return;
    // Read no larger than a screen needs: a phone's photo is far larger.
    QImageReader reader(m_rows.at(index).photoPath);
    PictureReading::useFormatOfContent(reader);
    reader.setAutoTransform(true);
    // This is the size before any rotation by setAutoTransform, but the limit is a square, so it
    // holds for both orientations. A 4000 x 3000 photo is read as 2048 x 1536; one of 1600 x 1200,
    // or of unknown size, passes an invalid QSize and isn't scaled here.
    const QSize whole = reader.size();
    const QSize size = whole.isValid() && (whole.width() > 2048 || whole.height() > 2048)
                           ? whole.scaled(2048, 2048, Qt::KeepAspectRatio)
                           : QSize();
    const QImage image = PictureReading::read(reader, size);
    if (image.isNull()) {
        error(m_shape.unreadablePhoto);
        return;
    }
    ImageViewer::Options options;
    options.title = m_shape.cards->viewerTitle;
    options.image = image;
    options.minZoom = 0.5;
    options.maxZoom = 4.0;
    options.widthFraction = 0.9;
    options.heightFraction = 0.7;
    options.barStart = options.barEnd = m_shape.accent.strong;
    ImageViewer::open(this, options);
}
