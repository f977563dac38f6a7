// The notes of every business kind over real widgets and real HTTP: each
// kind's note as sent (a table), the file checks when chosen and again as
// the note goes, the list with its search, a stale answer dropped and a
// failed reload that keeps the notes, a delete only for a usable id and
// once, and on the stand-in the viewer refusing another account's file.
#include "test_main.h"
#include "drawn_places.h"
#include "form_typing.h"
#include "../gym_members/members_kit.h"
#include "business_kind_metatype.h"
#include "notes_looks.h"
#include "painted_rows.h"

#include "core/clock.h"
#include "handlers/uploaded_files.h"
#include "scripted_file_selector.h"
#include "standin.h"
#include "net/api_errors.h"
#include "screens/notes/note_desks.h"
#include "screens/notes/notes_calls.h"
#include "screens/notes/note_entry_page.h"
#include "screens/notes/notes_page.h"
#include "services/user_data_store.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "ui/files/document_viewer.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/busy_cover.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_hub.h"
#include "ui/popup/popup.h"
#include "ui/round_badge.h"
#include "ui/search_field.h"
#include "ui/shimmer.h"
#include "ui/visibility.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/lists/list_states.h"
#include "ui/theme.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QToolButton>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QHelpEvent>
#include <QWheelEvent>
#include <QScopeGuard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using Typed = QList<QPair<QString, QString>>;

void typeInto(RecordFormView *form, const QString &key, const QString &text) { typeOver(form, key, text); }

AttachmentField *fileField(NoteEntryPage *page)
{
    return qobject_cast<AttachmentField *>(page->form()->field(QStringLiteral("note_file")));
}

// A picture of a given size: a real PNG with bytes after its end.
QByteArray pictureOfSize(qint64 size)
{
    QByteArray bytes = pngBytes();
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

QByteArray pdfOfSize(qint64 size)
{
    QByteArray bytes("%PDF-1.4\n");
    bytes.append(QByteArray(size - bytes.size() - 6, ' '));
    bytes.append("%%EOF\n");
    return bytes;
}

// The first button under `in` that says `text`.
QPushButton *noteButtonSaying(const QWidget *in, const QString &text)
{
    for (QPushButton *b : in->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

QByteArray notesAnswer(const QJsonArray &notes)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"notes", notes}}).toJson(QJsonDocument::Compact);
}

// Opens a kind's note form signed in over the scripted server.
struct Form
{
    AppHarness app{{1000, 820}};
    NoteEntryPage *page = nullptr;
    explicit Form(BusinessKind kind)
    {
        app.signIn(kind);
        app.push(new QWidget); // the page it was opened from
        page = app.open<NoteEntryPage>(Notes::desk(kind).entryScreen, kind);
        QVERIFY(page);
        savePath = Notes::desk(page->desk().business).kind.create.shape.path;
        app.settle();
    }
    // Read once: a saved note's page may be gone when the test asks.
    QString savePath;
    QString save() const { return savePath; }
};

struct List
{
    AppHarness app{{1000, 820}};
    NotesPage *page = nullptr;
    BusinessKind kind;
    explicit List(BusinessKind k, QByteArray firstAnswer, bool held = false)
        : List(k, [&] {
              ScriptedServer::Reply reply = ScriptedServer::json(200, firstAnswer);
              reply.held = held;
              return reply;
          }())
    {
    }
    List(BusinessKind k, const ScriptedServer::Reply &first) : kind(k)
    {
        app.signIn(kind);
        app.server().on(method(), path(), first);
        page = app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
        QVERIFY(page);
        app.settle();
    }
    QByteArray method() const { return kind == BusinessKind::Institute ? "GET" : "POST"; }
    QString path() const { return listPath(kind); }
    static QString listPath(BusinessKind kind)
    {
        switch (kind) {
        case BusinessKind::Gym: return "/institute/gym/get_gym_notes1";
        case BusinessKind::Hotel: return "/institute/hotel_notes_mobile1";
        case BusinessKind::Institute: return "/institute/get_notes1";
        case BusinessKind::Library: break;
        }
        return "/institute/get_library_notes_mobile1";
    }
    // The words the first card draws and where, the card at its place's size.
    QList<QPair<QString, QRectF>> drawnFirstCard() const
    {
        const QRect place = firstPlace();
        DrawnPlacesDevice device(place.width() + 10, place.height() + 10);
        {
            QPainter painter(&device);
            paintFirstCard(&painter);
        }
        return device.engine.texts;
    }
    // The first card painted as the grid paints it, at the origin.
    void paintFirstCard(QPainter *painter) const
    {
        NoteCardGrid *grid = page->grid();
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.font = grid->font();
        option.rect = firstPlace();
        grid->itemDelegate()->paint(painter, option, grid->model()->index(0, 0));
    }
    // The first card's place at the grid's origin and its preview there.
    QRect firstPlace() const
    {
        const QModelIndex index = page->grid()->model()->index(0, 0);
        return page->grid()->visualRect(index).translated(-page->grid()->visualRect(index).topLeft());
    }
    QRectF firstPreview() const
    {
        const QRectF card = page->grid()->delegate()->cardRect(QRectF(firstPlace()));
        return page->grid()->delegate()->previewRect(card, page->model()->recordAt(0));
    }
    // Presses the first card's delete as a person does; the one question it opens.
    GlassDialog *askDeleteFirst()
    {
        NoteCardGrid *grid = page->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(page->model()->index(0), "delete"));
        app.settle();
        const QList<GlassDialog *> open = GlassDialog::openOn(page);
        return open.size() == 1 ? open.first() : nullptr;
    }
    // Neither Escape nor a tap beside the note after a delete closes it,
    // its OK does: "" when so, else why not.
    QString closedByOkAlone(GlassDialog *done, QPushButton *ok)
    {
        QTest::keyClick(done, Qt::Key_Escape);
        QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(4, 4));
        app.settle();
        if (app.find<GlassDialog>("noteDeleted") != done)
            return QStringLiteral("closed without OK");
        if (const QString why = AppHarness::unseen(ok); !why.isEmpty())
            return QStringLiteral("OK unseen: ") + why;
        app.click(ok);
        app.settle();
        return GlassDialog::openOn(page).isEmpty() ? QString() : QStringLiteral("still open after OK");
    }
    QStringList titles() const
    {
        QStringList out;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            out << page->model()->recordAt(row).value(Notes::desk(kind).titleKey).toString();
        return out;
    }
};

} // namespace

// The note form of each kind: what goes out and when nothing does.
class NoteForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void eachKindSendsItsNote_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("leavesFor"); // the page on top after the save ("" : the form stays)
        QTest::newRow("institute") << BusinessKind::Institute << QStringList{"topic", "user_id", "user_email"} << "note_file"
                                   << "SaveNotesScreen";
        QTest::newRow("gym") << BusinessKind::Gym << QStringList{"user_id", "user_email", "title", "content"} << "file"
                             << "GymNotesInfoScreen";
        QTest::newRow("library") << BusinessKind::Library << QStringList{"user_id", "user_email", "title", "content"}
                                 << "note_file" << "NotesInfoScreen";
        QTest::newRow("hotel") << BusinessKind::Hotel << QStringList{"user_id", "title", "content"} << "file" << "";
    }
    void eachKindSendsItsNote()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QStringList, fields);
        QFETCH(QString, part);
        QFETCH(QString, leavesFor);
        Form f(kind);
        const Notes::Desk &desk = f.page->desk();
        f.app.server().on("POST", f.save(), ScriptedServer::json(200, R"({"success":true,"message":"Saved"})"));
        typeInto(f.page->form(), desk.titleKey, "  Batch plan  ");
        if (fields.contains("content"))
            typeInto(f.page->form(), "content", " Week one ");
        const QByteArray picture = pngBytes();
        QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("plan notes.png"), picture))));
        f.app.click(f.page->submitButton());
        f.app.settle();

        const auto sent = f.app.server().requestsTo(f.save());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("authorization"), QByteArray("Bearer token-42"));
        QCOMPARE(sent.first().header("accept"), QByteArray("application/json"));
        const SentForm body = sentForm(sent.first());
        QCOMPARE(body.names(), fields);
        QCOMPARE(body.value(desk.titleKey), QString("Batch plan"));
        QCOMPARE(body.value("user_id"), QString("42"));
        if (fields.contains("content"))
            QCOMPARE(body.value("content"), QString("Week one"));
        QCOMPARE(body.files.size(), 1);
        QCOMPARE(body.files.first().name, part);
        QCOMPARE(body.files.first().fileName, QString("plan notes.png"));
        QCOMPARE(body.files.first().data, picture);
        if (leavesFor.isEmpty()) {
            QVERIFY(!f.app.top<NoteEntryPage>());
        } else {
            QVERIFY2(f.app.top() && f.app.top()->objectName() == leavesFor,
                     qPrintable(f.app.top() ? f.app.top()->objectName() : QString("none")));
        }
    }

    // The institute's 429 blocks the save for 60 s whatever wait the answer
    // names: its submit says "Rate Limited" and is off, a red box says how
    // long; an answer that is no object blocks nothing.
    void instituteRateLimitBlocksAMinute_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("an object") << QByteArray(R"({"error":"Too many requests","retry_after":5})") << true;
        QTest::newRow("no object") << QByteArray("slow down") << false;
    }
    void instituteRateLimitBlocksAMinute()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, blocks);
        Form f(BusinessKind::Institute);
        f.app.server().on("POST", f.save(), ScriptedServer::Reply{429, answer, "application/json"});
        typeInto(f.page->form(), "topic", "Optics");
        QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("optics.png"), pngBytes()))));
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        QCOMPARE(f.page->isRateBlocked(), blocks);
        QCOMPARE(f.page->blockBox()->isVisibleTo(f.page), blocks);
        if (!blocks)
            return;
        QCOMPARE(f.page->submitButton()->text(), QString("Rate Limited"));
        QVERIFY(!f.page->submitButton()->isEnabled());
        // Drawn a moment after the block began: whole seconds, rounded down.
        QCOMPARE(f.page->blockText()->text(), QString("Rate limit exceeded. Please wait 59 seconds before submitting again."));
        VERIFY_SEEN(f.page->blockText());
        VERIFY_SEEN(f.page->blockText());
        auto *mark = f.page->blockBox()->findChild<QLabel *>("rateLimitBoxMark");
        QVERIFY(mark);
        VERIFY_SEEN(mark);
        QVERIFY(NotesLooks::hasInk(mark->grab().toImage(), Tokens::error)); // the red timer-off mark
        f.app.advance(10000); // past the answer's own wait: still blocked
        QVERIFY(!f.page->submitButton()->isEnabled());
        // Not counted down by itself; told anew when the page is laid out again.
        QCOMPARE(f.page->blockText()->text(), QString("Rate limit exceeded. Please wait 59 seconds before submitting again."));
        f.app.resize({900, 820});
        f.app.settle();
        QCOMPARE(f.page->blockText()->text(), QString("Rate limit exceeded. Please wait 49 seconds before submitting again."));
        VERIFY_SEEN(f.page->blockText());
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        f.app.advance(51000);
        QVERIFY(!f.page->isRateBlocked());
        QVERIFY(!f.page->blockBox()->isVisibleTo(f.page));
        QCOMPARE(f.page->submitButton()->text(), QString("Submit"));
        QVERIFY(f.page->submitButton()->isEnabled());
    }

    // The institute's form at its two widths: Reset above the submit and a
    // two-line topic in a narrow window, side by side and three lines in a
    // wider one; the guidelines inside the card under the file; the file's
    // box and "Browse"; Reset empties the form and says so.
    void instituteFormAtItsWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("lines");
        QTest::newRow("370") << 370 << true << 2;
        QTest::newRow("379") << 379 << true << 2;
        QTest::newRow("380") << 380 << false << 2;
        QTest::newRow("499") << 499 << false << 2;
        QTest::newRow("520") << 520 << false << 3;
    }
    void instituteFormAtItsWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, stacked);
        QFETCH(int, lines);
        Form f(BusinessKind::Institute);
        f.app.resize({width, 820});
        f.app.settle();
        auto *reset = f.app.find<QPushButton>("clearForm");
        QPushButton *submit = f.page->submitButton();
        QVERIFY(reset && submit);
        QCOMPARE(reset->text(), QString("Reset"));
        VERIFY_SEEN(reset);
        VERIFY_SEEN(submit);
        const QRect r(reset->mapTo(f.page, QPoint(0, 0)), reset->size());
        const QRect s(submit->mapTo(f.page, QPoint(0, 0)), submit->size());
        if (stacked) {
            QVERIFY2(r.bottom() < s.top(), "Reset above the submit");
            QCOMPARE(r.width(), s.width());
        } else {
            QCOMPARE(r.top(), s.top());
            QVERIFY2(r.right() < s.left(), "Reset at the left");
        }
        // Both under the card, as wide as it.
        SectionCard *card = f.page->form()->cards().first();
        const QRect c(card->mapTo(f.page, QPoint(0, 0)), card->size());
        QVERIFY(c.bottom() < qMin(r.top(), s.top()));
        QCOMPARE(qMin(r.left(), s.left()), c.left());
        QCOMPARE(qMax(r.right(), s.right()), c.right());
        QCOMPARE(f.page->titleLines(), lines);
        auto *topic = qobject_cast<TextField *>(f.page->form()->field("topic"));
        QVERIFY(topic && topic->textEdit());
        const int lineHeight = topic->textEdit()->fontMetrics().lineSpacing();
        const int view = topic->textEdit()->viewport()->height();
        QVERIFY2(view >= lines * lineHeight && view < (lines + 1) * lineHeight, qPrintable(QString::number(view)));

        // The guidelines in the card, under the file.
        auto *guidelines = card->findChild<QWidget *>("uploadGuidelines");
        QVERIFY(guidelines);
        VERIFY_SEEN(guidelines);
        AttachmentField *file = fileField(f.page);
        QVERIFY(file->mapTo(card, QPoint(0, file->height())).y() <= guidelines->mapTo(card, QPoint(0, 0)).y());
        QString said;
        for (auto *label : guidelines->findChildren<QLabel *>())
            said += label->text() + '\n';
        for (const QString &line : {QString("Upload Guidelines"), QString("• Only JPG, PNG and PDF files are allowed"),
                                    QString("• Maximum 40 requests per minute per user")})
            QVERIFY2(said.contains(line), qPrintable(said));
        QCOMPARE(file->nameText(), QString("No file selected"));
        QCOMPARE(file->chooseButton()->text(), QString("Browse"));
        // The topic marked as required; the file's section by its title alone.
        QCOMPARE(f.page->form()->field("topic")->labelText(), QString("Topic *"));
        QCOMPARE(file->labelText(), QString("Upload File"));

        typeInto(f.page->form(), "topic", "Optics");
        QVERIFY(await(file->take(writeFile(f.app.env.dir.filePath("optics.png"), pngBytes()))));
        QCOMPARE(file->nameText(), QString("optics.png"));
        QCOMPARE(file->chooseButton()->text(), QString("Browse"));
        f.app.click(reset);
        f.app.settle();
        VERIFY_SNACK_SEEN(f.app, "Form reset successfully");
        QVERIFY(f.page->value("topic").isEmpty());
        QVERIFY(file->picked().isEmpty());
        QCOMPARE(file->nameText(), QString("No file selected"));
        QVERIFY(f.app.server().requestsTo(f.save()).isEmpty());
    }

    // The gym's and the library's forms: the file in a box with its mark,
    // "Browse" with a folder and the sizes under it; Save across the form,
    // 50 high, in the kind's colour; Clear only while the form holds a
    // character or a file; narrow (the gym's below 600, the library's up to
    // 600 itself): the text 12 lines, the page's inset 16 and the bar's
    // title 18; else 16 lines, an inset of 24 and a title of 20, the form at
    // most 800 wide and centred.
    void browsedFormsAtTheirWidths_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("footnote");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("narrow");
        const QColor orange(0xFF, 0x98, 0x00), green(0x4C, 0xAF, 0x50);
        const QString gym("Allowed: Images (20MB), PDF (100MB)"), library("Allowed: Images (10MB), PDF (100MB)");
        QTest::newRow("gym 360") << BusinessKind::Gym << 360 << gym << orange << true;
        QTest::newRow("gym 599") << BusinessKind::Gym << 599 << gym << orange << true;
        QTest::newRow("gym 600") << BusinessKind::Gym << 600 << gym << orange << false;
        QTest::newRow("gym 601") << BusinessKind::Gym << 601 << gym << orange << false;
        QTest::newRow("gym 700") << BusinessKind::Gym << 700 << gym << orange << false;
        QTest::newRow("gym 1400") << BusinessKind::Gym << 1400 << gym << orange << false;
        QTest::newRow("library 360") << BusinessKind::Library << 360 << library << green << true;
        QTest::newRow("library 599") << BusinessKind::Library << 599 << library << green << true;
        QTest::newRow("library 600") << BusinessKind::Library << 600 << library << green << true;
        QTest::newRow("library 601") << BusinessKind::Library << 601 << library << green << false;
        QTest::newRow("library 700") << BusinessKind::Library << 700 << library << green << false;
        QTest::newRow("library 1400") << BusinessKind::Library << 1400 << library << green << false;
    }
    void browsedFormsAtTheirWidths()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(QString, footnote);
        QFETCH(QColor, colour);
        QFETCH(bool, narrow);
        const int lines = narrow ? 12 : 16;
        Form f(kind);
        f.app.resize({width, 820});
        f.app.settle();
        auto *scroll = f.page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        AttachmentField *file = fileField(f.page);
        QCOMPARE(file->nameText(), QString("No file selected"));
        QCOMPARE(file->nameMarkGlyph(), char16_t(0xe226)); // a paper clip
        QCOMPARE(file->chooseButton()->text(), QString("Browse"));
        QVERIFY(!file->chooseButton()->icon().isNull());
        QVERIFY(file->footnote());
        QCOMPARE(file->footnote()->text(), footnote);
        scroll->ensureWidgetVisible(file->footnote(), 0, 10);
        f.app.settle();
        VERIFY_SEEN(file->footnote());
        // The box's own words whole, however narrow the row.
        auto *noFile = file->nameBox()->findChild<QLabel *>("attachmentName");
        QVERIFY(noFile);
        VERIFY_SEEN(noFile);
        // On one line in its width, or wrapped in the height that takes (the box's own words are never cut).
        QCOMPARE(noFile->text(), QString("No file selected"));
        const bool oneLine = noFile->contentsRect().width() >= noFile->fontMetrics().horizontalAdvance(noFile->text());
        const bool wrapped = noFile->wordWrap() && noFile->height() >= noFile->heightForWidth(noFile->width());
        QVERIFY2(oneLine || wrapped, qPrintable(QString::number(noFile->width())));
        scroll->verticalScrollBar()->setValue(0);
        f.app.settle();
        QVERIFY(file->footnote()->mapTo(f.page, QPoint()).y() >= file->chooseButton()->mapTo(f.page, QPoint(0, file->chooseButton()->height())).y());

        // The guidelines above the form: an info mark before the heading and
        // the lines, on white in the gym, on light blue in the library.
        auto *guidelines = f.page->findChild<QWidget *>("uploadGuidelines");
        QVERIFY(guidelines);
        VERIFY_SEEN(guidelines);
        auto *mark = guidelines->findChild<QLabel *>("uploadGuidelinesMark");
        QVERIFY(mark && mark->isVisible() && !mark->pixmap().isNull());
        auto *heading = guidelines->findChild<QLabel *>("guidelinesTitle");
        QVERIFY(heading);
        QCOMPARE(heading->text(), QString("Upload Guidelines"));
        QVERIFY(mark->geometry().right() < heading->geometry().left());
        QVERIFY(guidelines->mapTo(f.page, QPoint()).y() + guidelines->height() <= f.page->form()->mapTo(f.page, QPoint()).y());
        const QImage box = guidelines->grab().toImage();
        const QColor fill = box.pixelColor(box.width() - 8, box.height() / 2);
        QVERIFY2(NotesLooks::near(fill, kind == BusinessKind::Library ? QColor(0xE3, 0xF2, 0xFD) : QColor(Qt::white), 4),
                 qPrintable(fill.name()));

        // A card for the title, one for the text and one for the file, each
        // under its own label and no heading over them.
        const QList<SectionCard *> cards = f.page->form()->cards();
        QCOMPARE(cards.size(), 3);
        const QString titleKey = f.page->desk().titleKey;
        const QStringList keys{titleKey, "content", "note_file"};
        const QStringList labels{kind == BusinessKind::Gym ? "Topic *" : "Title *", "Content", "Attach File (Optional)"};
        for (int i = 0; i < 3; ++i) {
            FormField *field = f.page->form()->field(keys[i]);
            QVERIFY2(field && cards[i]->isAncestorOf(field), qPrintable(keys[i]));
            QCOMPARE(field->labelText(), labels[i]);
            for (int j = 0; j < 3; ++j)
                QVERIFY(j == i || !cards[j]->isAncestorOf(field));
        }
        for (auto *label : f.page->form()->findChildren<QLabel *>())
            QVERIFY(label->text() != QLatin1String("Notes Information"));

        // The page's inset, the column centred where it has more room.
        const int inset = narrow ? 16 : 24;
        QWidget *column = f.page->form()->parentWidget();
        const QPoint at = column->mapTo(scroll->widget(), QPoint());
        QCOMPARE(at.y(), inset);
        QVERIFY2(column->width() <= 800, qPrintable(QString::number(column->width())));
        const int room = scroll->viewport()->width() - column->width();
        QVERIFY2(room >= 2 * inset && qAbs(at.x() - room / 2) <= 1, qPrintable(QStringLiteral("%1 of %2").arg(at.x()).arg(room)));
        QCOMPARE(f.page->frame()->header()->titleLabel()->font().pixelSize(), narrow ? 18 : 20);
        VERIFY_SEEN(f.page->frame()->header()->titleLabel());

        QPushButton *save = f.page->submitButton();
        scroll->ensureWidgetVisible(save, 0, 60);
        f.app.settle();
        VERIFY_SEEN(save);
        QCOMPARE(save->height(), 50);
        // Under the last card, outside it, as wide as the cards.
        QVERIFY(!cards.last()->isAncestorOf(save));
        QVERIFY(save->mapTo(f.page, QPoint()).y() >= cards.last()->mapTo(f.page, QPoint(0, cards.last()->height())).y());
        QCOMPARE(save->width(), cards.last()->width());
        QCOMPARE(save->mapTo(f.page, QPoint()).x(), cards.last()->mapTo(f.page, QPoint()).x());
        QVERIFY(NotesLooks::near(save->grab().toImage().pixelColor(save->width() / 2, 4), colour));

        auto *clear = f.app.find<QPushButton>("clearForm");
        QVERIFY(clear);
        QVERIFY(!clear->isVisible());
        auto *typed = qobject_cast<TextField *>(f.page->form()->field("content"));
        QVERIFY(typed && typed->textEdit());
        f.app.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.window()));
        typed->textEdit()->setFocus();
        QTest::keyClicks(typed->textEdit(), " "); // spaces count
        f.app.settle();
        scroll->ensureWidgetVisible(clear, 0, 10);
        f.app.settle();
        VERIFY_SEEN(clear);
        QVERIFY(clear->mapTo(f.page, QPoint()).y() > save->mapTo(f.page, QPoint()).y());
        f.app.click(clear);
        f.app.settle();
        QVERIFY(!clear->isVisible());
        // Picked through Browse, as a person does.
        ScriptedFileSelector selector;
        selector.answers = {writeFile(f.app.env.dir.filePath("rota.pdf"), pdfOfSize(2048))};
        f.app.click(file->chooseButton());
        QVERIFY(f.app.waitFor([&] { return !file->picked().isEmpty(); }));
        f.app.settle();
        QCOMPARE(file->nameMarkGlyph(), char16_t(0xe415)); // a PDF's
        // The file's own cross inside its box, after the name.
        QVERIFY(file->nameBox()->isAncestorOf(file->removeButton()));
        VERIFY_SEEN(file->removeButton());
        scroll->ensureWidgetVisible(clear, 0, 10);
        f.app.settle();
        VERIFY_SEEN(clear);
        f.app.click(file->removeButton());
        f.app.settle();
        QVERIFY(!clear->isVisible());
        QCOMPARE(file->nameMarkGlyph(), char16_t(0xe226));

        // The library's title stands in the middle of its bar.
        QLabel *title = f.page->frame()->header()->titleLabel();
        QCOMPARE(title->mapTo(f.page, QPoint()).x() > f.page->width() / 4, kind == BusinessKind::Library);

        QCOMPARE(f.page->contentLines(), lines);
        auto *content = qobject_cast<TextField *>(f.page->form()->field("content"));
        QVERIFY(content && content->textEdit());
        const int lineHeight = content->textEdit()->fontMetrics().lineSpacing();
        const int view = content->textEdit()->viewport()->height();
        QVERIFY2(view >= lines * lineHeight && view < (lines + 1) * lineHeight, qPrintable(QString::number(view)));
    }

    // A save whose answer was lost, stored all the same: the next press
    // looks in the kind's own list, finds the note and sends nothing again.
    void lostSaveFoundInTheList_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("library") << BusinessKind::Library;
        QTest::newRow("hotel") << BusinessKind::Hotel;
    }
    void lostSaveFoundInTheList()
    {
        QFETCH(BusinessKind, kind);
        Form f(kind);
        const QString titleKey = f.page->desk().titleKey;
        typeInto(f.page->form(), titleKey, "Leg day plan");
        typeInto(f.page->form(), "content", "Squats 5x5");
        ScriptedServer::Reply hungUp;
        hungUp.hangUp = true;
        ScriptedServer &server = f.app.server();
        server.on("POST", f.save(), hungUp);
        const QString listPath = List::listPath(kind);
        server.on("POST", listPath, ScriptedServer::json(200, notesAnswer({QJsonObject{
            {"id", 4744}, {titleKey, "Leg day plan"}, {"content", "Squats 5x5"}, {"user_id", "1"}}})));
        f.page->submitButton()->click();
        QTRY_VERIFY(f.page->findChild<QLabel *>("recordUnansweredNote")->isVisible());
        f.app.advance(10'000);
        f.page->submitButton()->click();
        VERIFY_SNACK_SEEN(f.app, "This note was saved by the last attempt: it is in the list.");
        for (QWidget *dialog : f.app.window()->findChildren<QWidget *>())
            QVERIFY2(!dialog->objectName().endsWith("AgainDialog") || !dialog->isVisible(), "asked to send it again");
        QCOMPARE(server.requestsTo(f.save()).size(), 1);
        const QList<ScriptedServer::Request> looked = server.requestsTo(listPath);
        QCOMPARE(looked.size(), 1);
        const QJsonObject sent = looked.first().json();
        const QString userId = sent.isEmpty() ? looked.first().form().queryItemValue("user_id") : sent.value("user_id").toString();
        QCOMPARE(userId, QStringLiteral("42")); // the signed-in account's
    }

    // A save that got no answer in its time: its note that the note may have
    // been saved shows whole at the window's foot, over the strip kept for
    // messages, under the form's column and over none of it, wherever the
    // form is scrolled (at the column's end it lay cut by the scroll area's
    // foot), and the bar that says the time-out lies clear of it.
    void lostAnswerNoteShowsWhole_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("scrolled");
        for (const char *scrolled : {"end", "top", "save at the foot"}) {
            QTest::addRow("library 1400x900 %s", scrolled) << BusinessKind::Library << QSize(1400, 900) << scrolled;
            QTest::addRow("library 420x800 %s", scrolled) << BusinessKind::Library << QSize(420, 800) << scrolled;
        }
        QTest::addRow("gym 1400x900 end") << BusinessKind::Gym << QSize(1400, 900) << "end";
        QTest::addRow("gym 360x640 top") << BusinessKind::Gym << QSize(360, 640) << "top";
        // The hotel's form keeps no strip for messages: the note has the foot alone.
        for (const char *scrolled : {"end", "top"}) {
            QTest::addRow("hotel 420x520 %s", scrolled) << BusinessKind::Hotel << QSize(420, 520) << scrolled;
            QTest::addRow("hotel 1400x900 %s", scrolled) << BusinessKind::Hotel << QSize(1400, 900) << scrolled;
        }
        QTest::addRow("hotel 360x640 top") << BusinessKind::Hotel << QSize(360, 640) << "top";
    }
    void lostAnswerNoteShowsWhole()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, window);
        QFETCH(QString, scrolled);
        Form f(kind);
        f.app.resize(window);
        f.app.settle();
        typeInto(f.page->form(), f.page->desk().titleKey, "Freeze test");
        typeInto(f.page->form(), "content", "lookup body");
        ScriptedServer::Reply none;
        none.silent = true;
        f.app.server().on("POST", f.save(), none);
        auto *scroll = f.page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QPushButton *save = f.page->submitButton();
        const int saveFoot = save->mapTo(scroll->widget(), QPoint(0, save->height())).y();
        bar->setValue(scrolled == "end" ? bar->maximum() : scrolled == "top" ? 0 : saveFoot - scroll->viewport()->height());
        f.app.settle();
        save->click();
        auto *note = f.page->findChild<QLabel *>("recordUnansweredNote");
        QVERIFY(note);
        QVERIFY(f.app.waitFor([&] { return note->isVisible(); }));
        if (kind != BusinessKind::Hotel)
            QVERIFY2(f.app.snack().startsWith("Error saving notes: "), qPrintable(f.app.snack()));
        f.app.settle();
        VERIFY_SEEN(note);
        f.app.advance(10'000);
        f.app.settle();
        QVERIFY(SnackBar::current(f.page).isEmpty());
        QVERIFY(note->text().contains("may have been saved"));
        VERIFY_SEEN(note);
        QVERIFY(note->height() >= note->heightForWidth(note->width()));
        QWidget *w = f.app.window();
        const QRect noteAt(note->mapTo(w, QPoint()), note->size());
        const QRect viewAt(scroll->viewport()->mapTo(w, QPoint()), scroll->viewport()->size());
        QVERIFY2(w->rect().contains(noteAt), qPrintable(QString("note at %1,%2 %3x%4").arg(noteAt.x()).arg(noteAt.y())
                                                            .arg(noteAt.width()).arg(noteAt.height())));
        // With a little room between them: not set against the form's cut edge.
        QVERIFY2(noteAt.top() > viewAt.bottom() + 4, qPrintable(QString("the note's top %1 against the form, whose view ends at %2")
                                                                     .arg(noteAt.top()).arg(viewAt.bottom())));
        QVERIFY2(noteAt.bottom() < w->height() - 4, qPrintable(QString("the note's foot %1 on the window's edge").arg(noteAt.bottom())));
        const QRect columnAt(f.page->form()->mapTo(w, QPoint()), f.page->form()->size());
        QVERIFY(noteAt.left() >= columnAt.left() && noteAt.right() <= columnAt.right());
    }

    // The gym's and the library's forms keep a strip at the window's foot
    // for their messages. Wherever the form is scrolled (at its end, with
    // Save at the foot, halfway), every pixel row above the strip is painted
    // the same with the message on show as once it has gone: it covers no
    // field, the file's row, its "Allowed:" line, Save, Clear or the "may
    // have been saved" note; the strip shows the bar, and what lies above
    // Save is painted as before the press, the form not scrolled (a lost
    // answer's note shows where it is). The longest words (a save whose
    // answer was lost, three lines in the narrowest window), a refusal
    // longer than any the strip is kept for (cut to its lines), and, with
    // the note shown, the gym's "Connection checked" and a missing title.
    void messagesLieInTheKeptStrip_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("scrolled");
        QTest::addColumn<QString>("outcome");
        const QList<QPair<BusinessKind, QList<int>>> kinds{{BusinessKind::Gym, {1400, 599, 360}},
                                                           {BusinessKind::Library, {1400, 600, 360}}};
        for (const auto &[kind, widths] : kinds)
            for (const int width : widths)
                for (const char *scrolled : {"end", "save at the foot", "middle"}) {
                    const QByteArray at = (kind == BusinessKind::Gym ? "gym " : "library ") + QByteArray::number(width) + " " + scrolled;
                    QTest::newRow("answer lost " + at) << kind << width << scrolled << "lost";
                    QTest::newRow("long refusal " + at) << kind << width << scrolled << "refused";
                    QTest::newRow("no title after a lost answer " + at) << kind << width << scrolled << "untitled";
                    if (kind == BusinessKind::Gym)
                        QTest::newRow("checked after a lost answer " + at) << kind << width << scrolled << "checked";
                }
    }
    void messagesLieInTheKeptStrip()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(QString, scrolled);
        QFETCH(QString, outcome);
        const QString lost = "Error saving notes: Connection closed before the answer came: it may have gone through. "
                             "Check before trying again.";
        const QString refusal = "A note of this title exists already for this account: rename it, or open the existing note "
                                "and add these lines to it there instead of sending a new one, so the list keeps one copy.";
        Form f(kind);
        f.app.resize({width, 900});
        f.app.settle();
        const QString titleKey = f.page->desk().titleKey;
        typeInto(f.page->form(), titleKey, "Leg day plan");
        typeInto(f.page->form(), "content", "Squats 5x5");
        ScriptedServer::Reply hungUp;
        hungUp.hangUp = true;
        f.app.server().on("POST", f.save(), outcome == "refused" ? ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", false}, {"error", refusal}}).toJson()) : hungUp);
        QWidget *strip = f.page->frame()->footer();
        QVERIFY2(strip && strip->isVisible(), "no strip kept for messages at the window's foot");
        auto *scroll = f.page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        QPushButton *save = f.page->submitButton();
        auto *note = f.page->findChild<QLabel *>("recordUnansweredNote");
        QVERIFY(note);
        QWidget *window = f.app.window();
        const auto scrollTo = [&] {
            const int saveFoot = save->mapTo(scroll->widget(), QPoint(0, save->height())).y();
            bar->setValue(scrolled == "end" ? bar->maximum() : scrolled == "middle" ? bar->maximum() / 2 : saveFoot - scroll->viewport()->height());
            f.app.settle();
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        };
        const auto press = [&](QAbstractButton *button) {
            if (Visibility::of(button).whole())
                QVERIFY(f.app.click(button));
            else
                button->click();
        };
        QString message = outcome == "refused" ? refusal : lost;
        QAbstractButton *pressed = save;
        if (outcome == "untitled" || outcome == "checked") {
            scrollTo();
            press(save);
            VERIFY_SNACK_SEEN(f.app, lost);
            f.app.advance(10'000);
            QVERIFY(SnackBar::current(f.page).isEmpty());
            QVERIFY(note->isVisible());
            if (outcome == "untitled") {
                typeInto(f.page->form(), titleKey, "");
                message = kind == BusinessKind::Gym ? "Topic is required" : "Title is required";
            } else {
                pressed = f.page->connection()->checkButton();
                message = "Connection checked";
            }
        }
        scrollTo();
        const int value = bar->value();
        const QImage before = window->grab().toImage();
        press(pressed);
        VERIFY_SNACK_SEEN(f.app, message);
        f.app.settle();
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage with = window->grab().toImage();
        f.app.advance(10'000);
        QVERIFY(SnackBar::current(f.page).isEmpty());
        const QImage without = window->grab().toImage();
        const int stripTop = strip->mapTo(window, QPoint()).y();
        QVERIFY(stripTop > window->height() / 2 && stripTop < window->height());
        const int covered = PaintedRows::firstChange(with, without, 0, stripTop);
        QVERIFY2(covered < 0, qPrintable(QStringLiteral("the message lies over row %1 (%2) above the strip at %3")
                                             .arg(covered).arg(PaintedRows::namedAt(window, covered)).arg(stripTop)));
        QVERIFY2(PaintedRows::firstChange(with, without, stripTop, window->height()) >= 0, "the message is not painted in the strip");
        // The form stays where it was, a lost answer's note too (it shows
        // where it is: no scroll under the pointer a minute after Save).
        QCOMPARE(bar->value(), value);
        if (outcome == "lost")
            QVERIFY(note->isVisible());
        const int saveTop = qMin(stripTop, save->mapTo(window, QPoint()).y());
        const int moved = PaintedRows::firstChange(before, without, 0, saveTop);
        QVERIFY2(moved < 0, qPrintable(QStringLiteral("row %1 (%2) painted otherwise after the press").arg(moved).arg(PaintedRows::namedAt(window, moved))));
    }

    // The hotel's form: the box itself opens the selector, a chosen file's
    // size and kind under its name, the sizes under the box; Clear and Save
    // one under the other across the form; the text five lines.
    void hotelFormAsDrawn()
    {
        Form f(BusinessKind::Hotel);
        // The fields straight under the bar, no heading over them; the bar
        // starts in the hotel's purple.
        for (auto *label : f.page->form()->findChildren<QLabel *>())
            QVERIFY(label->text() != QLatin1String("Notes Information"));
        const QImage bar = f.page->frame()->header()->grab().toImage();
        QCOMPARE(bar.pixelColor(2, bar.height() / 2), QColor(0x6A, 0x11, 0xCB));
        // The title's mark in its line, the text's beside its first line.
        auto *title = qobject_cast<TextField *>(f.page->form()->field("title"));
        auto *content = qobject_cast<TextField *>(f.page->form()->field("content"));
        QVERIFY(title && title->lineEdit() && content && content->textEdit());
        const QList<QAction *> titleActions = title->lineEdit()->actions();
        QVERIFY(std::any_of(titleActions.cbegin(), titleActions.cend(),
                            [](QAction *a) { return a->objectName() == QLatin1String("leadingMark"); }));
        VERIFY_SEEN(content->leadingMark());
        QVERIFY(content->leadingMark()->geometry().right() < content->textEdit()->viewport()->geometry().left());
        AttachmentField *file = fileField(f.page);
        QCOMPARE(file->nameText(), QString("No file selected"));
        QVERIFY(!file->chooseButton()->isVisible());
        QVERIFY(!file->removeButton()->isVisible());
        QVERIFY(!file->sizeLine()->isVisible());
        QCOMPARE(file->footnote()->text(), QString("Max size: Images - 10MB, PDF - 50MB"));
        VERIFY_SEEN(file->footnote());
        QVERIFY(f.page->findChildren<QWidget *>("uploadGuidelines").isEmpty());
        // A press on the box asks for a file.
        const QString pdf = writeFile(f.app.env.dir.filePath("drill.pdf"), pdfOfSize(262144));
        ScriptedFileSelector selector;
        selector.answers = {pdf};
        QTest::mouseClick(file->nameBox(), Qt::LeftButton);
        QVERIFY(f.app.waitFor([&] { return !file->picked().isEmpty(); }));
        QCOMPARE(file->nameText(), QString("drill.pdf"));
        VERIFY_SNACK_SEEN(f.app, "File selected: drill.pdf");
        QCOMPARE(file->sizeLine()->text(), QString("0.25 MB - PDF"));
        VERIFY_SEEN(file->sizeLine());
        VERIFY_SEEN(file->removeButton());
        f.app.click(file->removeButton());
        f.app.settle();
        QVERIFY(file->picked().isEmpty());
        QVERIFY(!file->sizeLine()->isVisible());

        auto *clear = f.app.find<QPushButton>("clearForm");
        QPushButton *save = f.page->submitButton();
        VERIFY_SEEN(clear);
        VERIFY_SEEN(save);
        QCOMPARE(clear->width(), save->width());
        QVERIFY(clear->mapTo(f.page, QPoint()).y() < save->mapTo(f.page, QPoint()).y());
        QCOMPARE(f.page->contentLines(), 5);
    }

    // The library tells a budget running low after the save, in orange, for
    // 5 s: below 10 requests left, not at 10, not without the count.
    void libraryTellsTheRequestsLeft_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("warning"); // empty: none
        QTest::newRow("9 left") << QByteArray(R"({"success":true,"rate_limit":{"remaining":9}})")
                                << "You have only 9 requests remaining this minute.";
        QTest::newRow("0 left") << QByteArray(R"({"success":true,"rate_limit":{"remaining":0}})")
                                << "You have only 0 requests remaining this minute.";
        QTest::newRow("as text") << QByteArray(R"({"success":true,"rate_limit":{"remaining":"3"}})")
                                 << "You have only 3 requests remaining this minute.";
        QTest::newRow("10 left") << QByteArray(R"({"success":true,"rate_limit":{"remaining":10}})") << "";
        QTest::newRow("no count") << QByteArray(R"({"success":true,"rate_limit":{}})") << "";
        QTest::newRow("no budget") << QByteArray(R"({"success":true})") << "";
    }
    void libraryTellsTheRequestsLeft()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, warning);
        Form f(BusinessKind::Library);
        f.app.server().on("POST", f.save(), ScriptedServer::json(200, answer));
        typeInto(f.page->form(), "title", "Shelving");
        typeInto(f.page->form(), "content", "Row C moved");
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        const QStringList said = SnackBar::shown(f.app.window());
        QVERIFY2(said.contains("Notes saved successfully!"), qPrintable(said.join(" | ")));
        if (warning.isEmpty()) {
            for (const QString &text : said)
                QVERIFY2(!text.startsWith("You have only"), qPrintable(text));
            return;
        }
        // After the success, in orange, on the page the form leaves for.
        QVERIFY2(SnackBar::queued(f.app.window()).contains(warning) || said.contains(warning), qPrintable(said.join(" | ")));
        QVERIFY(f.app.waitFor([&] { return !NotesLooks::snackPicture(f.app, warning).isNull(); }, 30'000));
        QCOMPARE(SnackBar::shown(f.app.window()).indexOf(warning), SnackBar::shown(f.app.window()).indexOf("Notes saved successfully!") + 1);
        VERIFY_SNACK_SEEN(f.app, warning);
        QVERIFY(NotesLooks::near(NotesLooks::snackGround(NotesLooks::snackPicture(f.app, warning)), SnackBar::warningColor));
    }

    // The institute's form tells its errors for 5 s and its successes for 3 s.
    void instituteMessagesStand_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("standsMs");
        QTest::newRow("a check") << "submit empty" << "Topic is required" << 5000;
        QTest::newRow("a refusal") << "submit" << "Server Error (500)" << 5000;
        QTest::newRow("a reset") << "reset" << "Form reset successfully" << 3000;
        QTest::newRow("a save") << "save" << "Notes saved successfully!" << 3000;
    }
    void instituteMessagesStand()
    {
        QFETCH(QString, act);
        QFETCH(QString, said);
        QFETCH(int, standsMs);
        Form f(BusinessKind::Institute);
        f.app.server().on("POST", f.save(), act == "save" ? ScriptedServer::json(200, R"({"success":true})")
                                                          : ScriptedServer::json(500, R"({"error":"Disk full"})"));
        if (act != "submit empty") {
            typeInto(f.page->form(), "topic", "Optics");
            QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("optics.png"), pngBytes()))));
        }
        f.app.click(act == "reset" ? f.app.find<QPushButton>("clearForm") : f.page->submitButton());
        f.app.settle();
        VERIFY_SNACK_SEEN(f.app, said);
        f.app.advance(standsMs - 200);
        QCOMPARE(f.app.snack(), said);
        f.app.advance(400);
        QVERIFY(f.app.snack() != said);
    }

    // While the institute's note goes, a cover over the page says so and
    // takes every click; the answer ends it and empties the form.
    void instituteUploadCovered_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1000") << 1000;
        QTest::newRow("420") << 420;
        QTest::newRow("360") << 360;
    }
    void instituteUploadCovered()
    {
        QFETCH(int, width);
        Form f(BusinessKind::Institute);
        f.app.resize({width, 820});
        f.app.settle();
        ScriptedServer::Reply reply = ScriptedServer::json(201, R"({"success":true})");
        reply.held = true;
        f.app.server().on("POST", f.save(), reply);
        typeInto(f.page->form(), "topic", "Optics");
        QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("optics.png"), pngBytes()))));
        f.app.click(f.page->submitButton());
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(f.save()).size() == 1; }));
        auto *cover = f.page->findChild<BusyCover *>();
        QVERIFY(cover);
        VERIFY_SEEN(cover->textLabel());
        QCOMPARE(cover->textLabel()->text(), QString("Uploading Notes\nPlease wait while we save your notes..."));
        // Its words whole however narrow the window: they wrap in a card inside it.
        f.app.settle();
        const QStringList cut = TextFits::cut(cover);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        const QRect card(cover->textLabel()->parentWidget()->mapTo(f.app.window(), QPoint()), cover->textLabel()->parentWidget()->size());
        QVERIFY2(f.app.window()->rect().contains(card), qPrintable(QStringLiteral("card %1..%2").arg(card.left()).arg(card.right())));
        QVERIFY(f.app.server().release(f.save()));
        f.app.settle();
        QVERIFY(!f.page->findChild<BusyCover *>() || !f.page->findChild<BusyCover *>()->isVisible());
        VERIFY_SNACK_SEEN(f.app, "Notes saved successfully!");
        QVERIFY(f.page->value("topic").isEmpty());
    }

    // While the gym's or the library's note goes, its submit shows a small
    // white ring before "Saving..." and is off, as are the fields, Browse
    // and Clear (the chosen file's cross stays on), and they look off: their
    // words grey, no dark ink left; the answer takes the ring away and gives
    // the controls back, drawn as before with the text kept.
    void savingShowsARingBeforeItsWords_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void savingShowsARingBeforeItsWords()
    {
        QFETCH(BusinessKind, kind);
        Form f(kind);
        const Notes::Desk &desk = f.page->desk();
        ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":false,"error":"Busy"})");
        reply.held = true;
        f.app.server().on("POST", f.save(), reply);
        typeInto(f.page->form(), desk.titleKey, "Leg day");
        typeInto(f.page->form(), "content", "Squats 5x5");
        QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("legs.png"), pngBytes()))));
        auto *ring = f.page->findChild<ButtonRing *>("submitRing");
        QVERIFY(ring);
        QVERIFY(!ring->isVisible());
        auto *clear = f.page->findChild<QPushButton *>("clearForm");
        QVERIFY(clear && clear->isVisible());
        const QList<QWidget *> drawn{f.page->form()->field(desk.titleKey)->control(), f.page->form()->field("content")->control(),
                                    clear};
        const auto inks = [&] {
            QList<int> out;
            for (QWidget *w : drawn)
                out << NotesLooks::darkestGrey(w->grab().toImage());
            return out;
        };
        // Save and Clear in sight, above the strip kept for messages.
        f.page->findChild<QScrollArea *>()->ensureWidgetVisible(clear, 0, 10);
        f.app.settle();
        for (int ink : inks())
            QVERIFY2(ink < 90, qPrintable(QString::number(ink)));
        f.app.click(f.page->submitButton());
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(f.save()).size() == 1; }));
        QPushButton *submit = f.page->submitButton();
        QCOMPARE(submit->text(), QString("Saving..."));
        QVERIFY(!submit->isEnabled());
        VERIFY_SEEN(ring);
        // Before the words, inside the button.
        const QRect at(ring->mapTo(submit, QPoint()), ring->size());
        QVERIFY(submit->rect().contains(at));
        const int wordsLeft = (submit->width() - submit->fontMetrics().horizontalAdvance(submit->text())) / 2;
        QVERIFY2(at.right() <= wordsLeft + 4, qPrintable(QStringLiteral("%1 %2").arg(at.right()).arg(wordsLeft)));
        QVERIFY(!f.page->form()->field(desk.titleKey)->isEnabled());
        QVERIFY(!f.page->form()->field("content")->isEnabled());
        QVERIFY(!fileField(f.page)->chooseButton()->isEnabled());
        QVERIFY(fileField(f.page)->removeButton()->isEnabled());
        QVERIFY(clear->isVisible());
        QVERIFY(!clear->isEnabled());
        // Grey words, still there.
        for (int ink : inks())
            QVERIFY2(ink > 130 && ink < 200, qPrintable(QString::number(ink)));
        QVERIFY(f.app.server().release(f.save()));
        f.app.settle();
        QVERIFY(!ring->isVisible());
        QCOMPARE(submit->text(), QString("Save Notes"));
        QVERIFY(submit->isEnabled());
        QVERIFY(f.page->form()->field(desk.titleKey)->isEnabled());
        QVERIFY(fileField(f.page)->chooseButton()->isEnabled());
        QVERIFY(clear->isEnabled());
        for (int ink : inks())
            QVERIFY2(ink < 90, qPrintable(QString::number(ink)));
        QCOMPARE(f.page->value(desk.titleKey), QString("Leg day"));
        QCOMPARE(f.page->value("content"), QString("Squats 5x5"));
        VERIFY_SNACK_SEEN(f.app, "Busy");
    }

    // While the hotel's note goes, its Save Note is off with a white ring
    // in place of its words, and a small ring turns at the right end of
    // the bar; the answer takes both away.
    void hotelSavingRingsInButtonAndBar()
    {
        Form f(BusinessKind::Hotel);
        ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":false,"error":"Busy"})");
        reply.held = true;
        f.app.server().on("POST", f.save(), reply);
        typeInto(f.page->form(), "title", "Rota");
        auto *ring = f.page->findChild<ButtonRing *>("submitRing");
        auto *barRing = f.page->findChild<Spinner *>("barRing");
        auto *header = f.page->findChild<PageHeader *>();
        QVERIFY(ring && barRing && header);
        QVERIFY(!ring->isVisible() && !barRing->isVisible());
        QPushButton *submit = f.page->submitButton();
        f.app.click(submit);
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(f.save()).size() == 1; }));
        f.app.settle();
        QCOMPARE(submit->text(), QString());
        QVERIFY(!submit->isEnabled());
        VERIFY_SEEN(ring);
        QVERIFY(submit->rect().contains(QRect(ring->mapTo(submit, QPoint()), ring->size())));
        VERIFY_SEEN(barRing);
        // On the bar, past the middle of it: at its right end.
        const QRect onBar(barRing->mapTo(header, QPoint()), barRing->size());
        QVERIFY2(header->rect().contains(onBar), qPrintable(QStringLiteral("%1,%2").arg(onBar.x()).arg(onBar.y())));
        QVERIFY(onBar.left() > header->width() * 3 / 4);
        QVERIFY(f.app.server().release(f.save()));
        f.app.settle();
        QVERIFY(!ring->isVisible() && !barRing->isVisible());
        QCOMPARE(submit->text(), QString("Save Note"));
        QVERIFY(submit->isEnabled());
        VERIFY_SNACK_SEEN(f.app, "Busy");
    }

    // While a note goes, a press on Clear Form (the institute's Reset,
    // under the cover the form is then under) empties nothing, so a save
    // that fails leaves the title, the text and the file to try again; the
    // answer gives it back.
    void clearFormOffWhileSaving_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<bool>("covered");
        QTest::newRow("hotel") << BusinessKind::Hotel << "title" << false;
        QTest::newRow("gym") << BusinessKind::Gym << "title" << false;
        QTest::newRow("library") << BusinessKind::Library << "title" << false;
        QTest::newRow("institute") << BusinessKind::Institute << "topic" << true;
    }
    void clearFormOffWhileSaving()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, titleKey);
        QFETCH(bool, covered);
        Form f(kind);
        ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":false,"error":"Busy"})");
        reply.held = true;
        f.app.server().on("POST", f.save(), reply);
        typeInto(f.page->form(), titleKey, "Rota");
        AttachmentField *file = fileField(f.page);
        const QString pdf = writeFile(f.app.env.dir.filePath("rota.pdf"), pdfOfSize(2048));
        QVERIFY(await(file->take(pdf)));
        f.app.settle();
        auto *clear = f.app.find<QPushButton>("clearForm");
        QVERIFY(clear);
        QVERIFY(clear->isEnabled());
        f.page->findChild<QScrollArea *>()->ensureWidgetVisible(clear, 0, 10);
        f.app.settle();
        VERIFY_SEEN(clear);
        f.app.click(f.page->submitButton());
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(f.save()).size() == 1; }));
        f.app.settle();
        // Pressed where it shows: what takes the press there.
        QWidget *window = f.app.window();
        const QPoint at = clear->mapTo(window, clear->rect().center());
        QWidget *hit = window->childAt(at);
        QVERIFY(hit);
        const bool onClear = hit == clear || clear->isAncestorOf(hit);
        if (covered)
            QVERIFY(!onClear);
        else
            QVERIFY(onClear && !clear->isEnabled());
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
        f.app.settle();
        QCOMPARE(f.page->value(titleKey), QString("Rota"));
        QCOMPARE(file->picked(), pdf);
        QVERIFY(f.app.server().release(f.save()));
        f.app.settle();
        VERIFY_SNACK_SEEN(f.app, "Busy");
        QVERIFY(clear->isEnabled());
        QCOMPARE(f.page->value(titleKey), QString("Rota"));
        QCOMPARE(file->picked(), pdf);
    }

    // After a send that got no answer, the next Save first looks in the
    // list; while it looks the form is held as while it sends ("Saving...",
    // under its cover or with its fields off), so what was checked is what
    // goes: the note, not found there, goes again once.
    void heldWhileLookingThenSent_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void heldWhileLookingThenSent()
    {
        QFETCH(BusinessKind, kind);
        Form f(kind);
        const QString titleKey = f.page->desk().titleKey;
        f.app.server().on("POST", f.save(), ScriptedServer::Reply{200, {}, "application/json", {}, true});
        typeInto(f.page->form(), titleKey, "Physics");
        if (kind == BusinessKind::Institute) {
            AttachmentField *file = fileField(f.page);
            QVERIFY(await(file->take(writeFile(f.app.env.dir.filePath("physics.pdf"), pdfOfSize(2048)))));
        } else {
            typeInto(f.page->form(), "content", "Chapter 4");
        }
        f.app.settle();
        const QString idle = f.page->submitButton()->text();
        f.app.click(f.page->submitButton());
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(f.save()).size() == 1; }));
        f.app.advance(200'000); // the send's time limit passes unanswered
        f.app.settle();
        QVERIFY(f.page->submitButton()->isEnabled());
        // The list looked in, held.
        const QString listed = List::listPath(kind);
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"notes":[]})");
        held.held = true;
        const QByteArray method = kind == BusinessKind::Institute ? "GET" : "POST";
        f.app.server().on(method, listed, held);
        const qsizetype looked = f.app.server().requestsTo(listed).size();
        f.app.click(f.page->submitButton());
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(listed).size() == looked + 1; }));
        f.app.settle();
        QVERIFY(!f.page->submitButton()->isEnabled());
        QVERIFY2(f.page->submitButton()->text() != idle, qPrintable(idle)); // its busy words ("Saving...")
        auto *reset = f.app.find<QPushButton>("clearForm");
        auto *cover = f.page->findChild<BusyCover *>();
        const bool heldOff = (cover && cover->isVisible()) || (reset && !reset->isEnabled());
        QVERIFY2(heldOff, "the form is open to change while its check runs");
        if (QLineEdit *title = f.page->findChild<QLineEdit *>(titleKey); title && !(cover && cover->isVisible()))
            QVERIFY(!title->isEnabled());
        f.app.server().on("POST", f.save(), ScriptedServer::json(200, R"({"success":true,"message":"Saved"})"));
        QVERIFY(f.app.server().release(listed));
        QPointer<NoteEntryPage> page = f.page; // a saved note's page may go
        QVERIFY(f.app.waitFor([&] { return f.app.server().requestsTo(f.save()).size() == 2; }));
        f.app.settle();
        if (page) {
            QVERIFY(!page->findChild<BusyCover *>() || !page->findChild<BusyCover *>()->isVisible());
            QVERIFY(page->submitButton()->text() == idle || !page->isVisible());
        }
    }

    // Every kind's form fits a narrow window: no sideways scrolling, and
    // the cards and buttons within the width that shows.
    void formsFitNarrowWindows_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const int width : {360, 400}) {
            for (const auto &[kind, name] : {std::pair{BusinessKind::Hotel, "hotel"}, std::pair{BusinessKind::Gym, "gym"},
                                             std::pair{BusinessKind::Library, "library"}, std::pair{BusinessKind::Institute, "institute"}})
                QTest::addRow("%s %d", name, width) << kind << width;
        }
    }
    void formsFitNarrowWindows()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        Form f(kind);
        f.app.resize({width, 640});
        f.app.settle();
        auto *scroll = f.page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        const QRect shown(scroll->viewport()->mapTo(f.page, QPoint()), scroll->viewport()->size());
        QList<QWidget *> parts{f.page->submitButton(), fileField(f.page)};
        for (SectionCard *card : f.page->form()->cards())
            parts.append(card);
        for (QWidget *part : parts) {
            const QRect at(part->mapTo(f.page, QPoint()), part->size());
            QVERIFY2(at.left() >= shown.left() && at.right() <= shown.right(),
                     qPrintable(QStringLiteral("%1: %2..%3 in %4..%5").arg(part->metaObject()->className()).arg(at.left()).arg(at.right())
                                    .arg(shown.left()).arg(shown.right())));
        }
    }

    // Opened from the hotel's notes hub, a saved note is said by the form,
    // its reset, and then by the hub the form goes back to.
    void hotelHubSaysTheSavedNoteLast()
    {
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/submit_notes_mobile1", ScriptedServer::json(200, R"({"success":true})"));
        QPointer<RecordHubScreen> hub = qobject_cast<RecordHubScreen *>(app.open("NotesInfoScreen", BusinessKind::Hotel));
        QVERIFY(hub);
        app.settle();
        QVERIFY(app.click(hub->cards().at(0)));
        app.settle();
        auto *page = app.top<NoteEntryPage>();
        QVERIFY(page);
        typeInto(page->form(), "title", "Rota");
        app.click(page->submitButton());
        QVERIFY(app.waitFor([&] { return app.top() == hub.data(); }));
        app.settle();
        const QStringList said = app.snacks();
        const QString saved = QStringLiteral("Note saved successfully!");
        const int first = said.indexOf(saved), cleared = said.indexOf("Form has been cleared");
        QVERIFY2(first >= 0 && cleared > first && said.indexOf(saved, cleared) > cleared, qPrintable(said.join(" | ")));
        VERIFY_SNACK_SEEN(app, saved);
    }

    // The hotel's form tells its opener once, then closes.
    void hotelTellsItsOpener()
    {
        AppHarness app({1000, 820});
        app.signIn(BusinessKind::Hotel);
        auto *below = new QWidget;
        app.push(below);
        auto *page = app.push(new NoteEntryPage(Notes::desk(BusinessKind::Hotel)));
        int told = 0;
        connect(page, &NoteEntryPage::noteSaved, this, [&told] { ++told; });
        app.server().on("POST", "/institute/submit_notes_mobile1", ScriptedServer::json(200, R"({"success":true})"));
        typeInto(page->form(), "title", "Rota");
        typeInto(page->form(), "content", "Floors 1-2");
        app.click(page->submitButton());
        app.settle();
        QCOMPARE(told, 1);
        QCOMPARE(app.top(), below);
        VERIFY_SNACK_SEEN(app, "Note saved successfully!");
        // Then the form's reset says so, as Clear Form does.
        const QStringList said = app.snacks();
        QVERIFY2(said.indexOf("Form has been cleared") > said.indexOf("Note saved successfully!"), qPrintable(said.join('\n')));
    }

    // An answer that is no JSON object (a proxy's page) has the
    // institute's own words, seen under the form; the page's type tells a
    // misconfigured server's 403 from a refusal, and such a 429 blocks nothing.
    void instituteBareAnswersWorded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("said");
        const QByteArray page("<html><body>Forbidden</body></html>");
        QTest::newRow("400 page") << 400 << page << QByteArray("text/html") << "Bad request (400)";
        QTest::newRow("403 page") << 403 << page << QByteArray("text/html; charset=utf-8")
                                  << "Server configuration error. Please contact support.";
        QTest::newRow("403 plain") << 403 << QByteArray("Forbidden") << QByteArray("text/plain")
                                   << "Access denied (403). Please check your credentials.";
        QTest::newRow("429 page") << 429 << page << QByteArray("text/html")
                                  << "Rate limit exceeded. Please try again later.";
        QTest::newRow("429 object without words") << 429 << QByteArray(R"({"success":false})")
                                                  << QByteArray("application/json")
                                                  << "Rate limit exceeded. Please wait a moment before trying again.";
    }
    void instituteBareAnswersWorded()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, said);
        Form f(BusinessKind::Institute);
        f.app.server().on("POST", f.save(), ScriptedServer::Reply{status, body, type});
        typeInto(f.page->form(), "topic", "Optics");
        QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("optics.png"), pngBytes()))));
        f.app.click(f.page->submitButton());
        f.app.settle();
        VERIFY_SNACK_SEEN(f.app, said);
        QCOMPARE(f.app.top(), static_cast<QWidget *>(f.page)); // still signed in, the form kept
        QCOMPARE(f.page->isRateBlocked(), type.contains("json"));
    }

    // The institute's answers to a sent note over real HTTP: only the
    // JSON true saves (and empties the form); a lost session ends at the
    // login screen, which says why.
    // The hotel's refusals: a 400 in its own words, else a word on the
    // input, or on the file where its body is no JSON; a 413 in the form's
    // words whatever it says, any other status by its number; the note kept.
    void hotelRefusalsWorded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("400, own words") << 400 << QByteArray(R"({"success":false,"error":"Title too long"})") << "Title too long";
        QTest::newRow("400, no words") << 400 << QByteArray(R"({"success":false})") << "Invalid request. Please check your input.";
        QTest::newRow("400, no JSON") << 400 << QByteArray("<html>Bad</html>")
                                      << "Invalid file type or format. Only images and PDFs are allowed.";
        QTest::newRow("413, own words") << 413 << QByteArray(R"({"error":"Too big"})") << "File size exceeds limit. Max 50MB.";
        QTest::newRow("500, own words") << 500 << QByteArray(R"({"error":"Down"})") << "Error saving note (Status: 500)";
    }
    void hotelRefusalsWorded()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        Form f(BusinessKind::Hotel);
        f.app.server().on("POST", f.save(), ScriptedServer::Reply{status, body, "application/json"});
        typeInto(f.page->form(), "title", "Drill");
        typeInto(f.page->form(), "content", "Held at 11");
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        VERIFY_SNACK_SEEN(f.app, said);
        QCOMPARE(f.page->value("title"), QString("Drill"));
    }

    void instituteAnswersToldOnTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved, own words") << 200 << QByteArray(R"({"success":true,"message":"Saved to Physics"})")
                                          << "Saved to Physics" << true;
        QTest::newRow("created") << 201 << QByteArray(R"({"success":true})") << "Notes saved successfully!" << true;
        QTest::newRow("true as text") << 200 << QByteArray(R"({"success":"true","error":"Quota reached"})")
                                      << "Quota reached" << false;
        QTest::newRow("true as text, no words") << 200 << QByteArray(R"({"success":"true"})") << "Error saving notes" << false;
        QTest::newRow("no JSON") << 200 << QByteArray("<html>ok</html>") << "Invalid response from server" << false;
        QTest::newRow("a list") << 200 << QByteArray("[]") << "Invalid response from server" << false;
        QTest::newRow("session lost") << 401 << QByteArray(R"({"error":"expired"})") << "" << false;
    }
    void instituteAnswersToldOnTheForm()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        Form f(BusinessKind::Institute);
        f.app.server().on("POST", f.save(), ScriptedServer::Reply{status, body, "application/json"});
        typeInto(f.page->form(), "topic", "Optics");
        QVERIFY(await(fileField(f.page)->take(writeFile(f.app.env.dir.filePath("optics.png"), pngBytes()))));
        QPointer<NoteEntryPage> page = f.page;
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        if (said.isEmpty()) {
            QVERIFY(!page);
            QCOMPARE(f.app.depth(), 1);
            QCOMPARE(QByteArray(f.app.top()->metaObject()->className()), QByteArray("LoginScreen"));
            QCOMPARE(f.app.loginNotice(), QString("Session expired. Please login again."));
            return;
        }
        VERIFY_SNACK_SEEN(f.app, said);
        QCOMPARE(f.app.top(), static_cast<QWidget *>(page));
        QCOMPARE(page->value("topic").isEmpty(), saved);
        QCOMPARE(fileField(page)->picked().isEmpty(), saved);
    }

    // The gym's answers to a sent note over real HTTP: 200 or a redirect
    // (302) whose answer says `success` true has saved it: told, and the
    // form gives way to the hub, so no second press stores it again. Any
    // other status says its number, a line break and the answer's `error`
    // (else "Unknown error"); a refusal its `error` (else "Failed to save
    // notes"); the form kept.
    void gymAnswersToldOnTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("saved");
        const QByteArray json("application/json");
        QTest::newRow("200 saved") << 200 << QByteArray(R"({"success":true})") << json << "Notes saved successfully!" << true;
        QTest::newRow("302 saved") << 302 << QByteArray(R"({"success":true})") << json << "Notes saved successfully!" << true;
        QTest::newRow("302 refused") << 302 << QByteArray(R"({"success":false,"error":"Quota reached"})") << json
                                     << "Quota reached" << false;
        QTest::newRow("302 without words") << 302 << QByteArray(R"({"success":false})") << json << "Failed to save notes"
                                           << false;
        QTest::newRow("200 true as text") << 200 << QByteArray(R"({"success":"true"})") << json << "Failed to save notes"
                                          << false;
        QTest::newRow("500 with words") << 500 << QByteArray(R"({"error":"db down"})") << json << "Server Error: 500\ndb down"
                                        << false;
        QTest::newRow("500 page") << 500 << QByteArray("<html><body>Oops</body></html>") << QByteArray("text/html")
                                  << "Server Error: 500\nUnknown error" << false;
        QTest::newRow("301 with success") << 301 << QByteArray(R"({"success":true})") << json
                                          << "Server Error: 301\nUnknown error" << false;
    }
    void gymAnswersToldOnTheForm()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, said);
        QFETCH(bool, saved);
        Form f(BusinessKind::Gym);
        // A redirect's address is never followed: its own answer tells.
        ScriptedServer::Reply reply{status, body, type};
        if (status / 100 == 3) {
            reply.headers = {{"Location", f.app.server().baseUrl().resolved(QUrl("elsewhere")).toEncoded()}};
            f.app.server().on("GET", "/elsewhere", ScriptedServer::json(200, R"({"success":false,"error":"followed"})"));
            f.app.server().on("POST", "/elsewhere", ScriptedServer::json(200, R"({"success":false,"error":"followed"})"));
        }
        f.app.server().on("POST", f.save(), reply);
        typeInto(f.page->form(), "title", "Leg day");
        typeInto(f.page->form(), "content", "Squats 5x5");
        QPointer<NoteEntryPage> page = f.page;
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        QVERIFY(f.app.server().requestsTo("/elsewhere").isEmpty());
        VERIFY_SNACK_SEEN(f.app, said);
        if (saved) {
            QVERIFY(f.app.top());
            QCOMPARE(f.app.top()->objectName(), QString("GymNotesInfoScreen"));
            QVERIFY(!page || !page->isVisible());
            return;
        }
        QCOMPARE(f.app.top(), static_cast<QWidget *>(page));
        QCOMPARE(page->value("title"), QString("Leg day"));
        QVERIFY(page->submitButton()->isEnabled());
    }

    // The library's save refused with another status says its number, a
    // line break and the answer's `error`, else "Unknown error"; the form kept.
    void libraryStatusToldWithItsWords_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("with words") << QByteArray(R"({"error":"boom"})") << "HTTP Error: 500\nboom";
        QTest::newRow("without") << QByteArray("{}") << "HTTP Error: 500\nUnknown error";
    }
    void libraryStatusToldWithItsWords()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        Form f(BusinessKind::Library);
        f.app.server().on("POST", f.save(), ScriptedServer::json(500, body));
        typeInto(f.page->form(), "title", "Shelving");
        typeInto(f.page->form(), "content", "Row C moved");
        f.app.click(f.page->submitButton());
        f.app.settle();
        QCOMPARE(f.app.server().requestsTo(f.save()).size(), 1);
        VERIFY_SNACK_SEEN(f.app, said);
        QCOMPARE(f.page->value("title"), QString("Shelving"));
    }

    // The gym's and the library's forms say a chosen file's name in green,
    // and Clear Form empties them without a word.
    void tellsTheChosenFileAndClearsQuietly_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("gym") << BusinessKind::Gym << "rota.pdf";
        QTest::newRow("library") << BusinessKind::Library << "shelf.png";
    }
    void tellsTheChosenFileAndClearsQuietly()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        Form f(kind);
        AttachmentField *file = fileField(f.page);
        ScriptedFileSelector selector;
        selector.answers = {writeFile(f.app.env.dir.filePath(name), name.endsWith(".pdf") ? pdfOfSize(2048) : pngBytes())};
        f.app.click(file->chooseButton());
        QVERIFY(f.app.waitFor([&] { return !file->picked().isEmpty(); }));
        f.app.settle();
        VERIFY_SNACK_SEEN(f.app, "File selected: " + name);
        const QImage bar = NotesLooks::snackPicture(f.app, "File selected: " + name);
        QVERIFY(!bar.isNull());
        QVERIFY(NotesLooks::near(NotesLooks::snackGround(bar), SnackBar::successColor, 4));
        typeInto(f.page->form(), "title", "Rota");
        f.app.settle();
        auto *clear = f.app.find<QPushButton>("clearForm");
        QVERIFY(clear);
        auto *scroll = f.page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(clear, 0, 10);
        f.app.settle();
        VERIFY_SEEN(clear);
        const QStringList before = f.app.snacks();
        f.app.click(clear);
        f.app.settle();
        QVERIFY(file->picked().isEmpty());
        QVERIFY(f.page->value("title").isEmpty());
        QCOMPARE(f.app.snacks(), before);
    }

    // Checks made as the note goes: each stops it with its words.
    // The institute's refused note: the answer's words, else its own for
    // the status.
    void instituteRefusalsWorded_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("400") << 400 << QByteArray(R"({"success":false})") << "Bad request. Please check your input.";
        QTest::newRow("400 with words") << 400 << QByteArray(R"({"error":"Topic too long"})") << "Topic too long";
        QTest::newRow("403") << 403 << QByteArray(R"({"success":false})") << "Access forbidden. Please check your permissions.";
        QTest::newRow("403 with words") << 403 << QByteArray(R"({"error":"Plan expired"})") << "Plan expired";
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false})") << "Server Error (500)";
        // Past 400 and 403 only the status is told, whatever the answer says.
        QTest::newRow("500 with words") << 500 << QByteArray(R"({"error":"Disk full"})") << "Server Error (500)";
        QTest::newRow("413 with words") << 413 << QByteArray(R"({"error":"File size exceeds limit. Max 100MB."})")
                                        << "Server Error (413)";
    }
    void instituteRefusalsWorded()
    {
        ApiResult answer;
        answer.status = *static_cast<int *>(QTest::qData("status", qMetaTypeId<int>()));
        answer.body = *static_cast<QByteArray *>(QTest::qData("body", qMetaTypeId<QByteArray>()));
        QFETCH(QString, said);
        QCOMPARE(ApiErrors::classify(answer, NotesCalls::of(BusinessKind::Institute).saveTexts).message, said);
    }

    // A 429 waits until the answer's reset time: the whole seconds left,
    // cut, and one more; a moment already past asks a minute (library) or
    // "a few" seconds (gym); without one the kind's own words.
    void rateLimitWaitsUntilTheReset_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        const QString library = "Rate limit exceeded. Please wait %1 seconds before trying again.";
        const QString gym = "Rate limit exceeded. Please wait %1 seconds.";
        QTest::newRow("library 30.4 s ahead") << BusinessKind::Library
                                              << QByteArray(R"({"rate_limit":{"reset_time":"2026-03-01T10:00:30.400Z"}})")
                                              << library.arg(31);
        QTest::newRow("library 2 s past") << BusinessKind::Library
                                          << QByteArray(R"({"rate_limit":{"reset_time":"2026-03-01T09:59:58Z"}})") << library.arg(60);
        QTest::newRow("library without one") << BusinessKind::Library << QByteArray(R"({"error":"slow down"})")
                                             << "Too many requests. Please wait before trying again.";
        QTest::newRow("gym 5 s ahead") << BusinessKind::Gym << QByteArray(R"({"rateLimit":{"resetTime":"2026-03-01T10:00:05Z"}})")
                                       << gym.arg(6);
        QTest::newRow("gym past") << BusinessKind::Gym << QByteArray(R"({"rateLimit":{"resetTime":"2026-03-01T09:00:00Z"}})")
                                  << gym.arg("a few");
        QTest::newRow("gym unreadable") << BusinessKind::Gym << QByteArray(R"({"rateLimit":{"resetTime":"soon"}})")
                                        << "Too many requests. Please wait.";
        QTest::newRow("gym without one, its words") << BusinessKind::Gym << QByteArray(R"({"error":"Slow down"})") << "Slow down";
        QTest::newRow("gym without anything") << BusinessKind::Gym << QByteArray("{}") << "Too many requests. Please wait.";
    }
    void rateLimitWaitsUntilTheReset()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        Clock::setFixed(QDateTime::fromString("2026-03-01T10:00:00Z", Qt::ISODate).toMSecsSinceEpoch());
        const auto unpinned = qScopeGuard([] { Clock::setFixed(std::nullopt); });
        ApiResult answer;
        answer.status = 429;
        answer.body = body;
        QCOMPARE(ApiErrors::classify(answer, NotesCalls::of(kind).saveTexts).message, said);
    }

    void checksBeforeSending_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("title");
        // "", "gone" (picked, then removed), "grown" (past the limit after picking), "unreadable" (a folder in its place)
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said");
        QTest::newRow("gym: neither text nor file") << BusinessKind::Gym << "Plan" << "" 
                                                    << "Please either add content or select a file to upload";
        QTest::newRow("institute: its file is required") << BusinessKind::Institute << "Physics" << ""
                                                         << "Please select a file to upload";
        QTest::newRow("library: a title of blanks") << BusinessKind::Library << "   " << "" << "Title is required";
        QTest::newRow("gym: the file gone") << BusinessKind::Gym << "Plan" << "gone"
                                            << "Selected file no longer exists. Please select again.";
        QTest::newRow("library: the picture grown past 10 MB") << BusinessKind::Library << "Rules" << "grown"
                                                               << "Image file size exceeds 10MB limit";
        // A file that can no longer be read says so in the form's words, and why.
        QTest::newRow("gym: the file unreadable") << BusinessKind::Gym << "Plan" << "unreadable"
                                                  << "Error processing file: file to open is a directory";
        QTest::newRow("library: the file unreadable") << BusinessKind::Library << "Rules" << "unreadable"
                                                      << "Error processing file: file to open is a directory";
        QTest::newRow("hotel: the file unreadable") << BusinessKind::Hotel << "Rules" << "unreadable"
                                                    << "Error attaching file: file to open is a directory";
    }
    void checksBeforeSending()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, file);
        QFETCH(QString, said);
        Form f(kind);
        f.app.server().on("POST", f.save(), ScriptedServer::json(200, R"({"success":true})"));
        typeInto(f.page->form(), f.page->desk().titleKey, title);
        if (!file.isEmpty()) {
            const QString path = writeFile(f.app.env.dir.filePath("rules.png"), pngBytes());
            QVERIFY(await(fileField(f.page)->take(path)));
            if (file == "gone")
                QVERIFY(QFile::remove(path));
            else if (file == "unreadable")
                QVERIFY(QFile::remove(path) && QDir().mkdir(path)); // still there, but no file to read
            else
                writeFile(path, pictureOfSize(10 * 1024 * 1024 + 1));
        }
        f.app.click(f.page->submitButton());
        f.app.settle();
        QVERIFY(f.app.server().requestsTo(f.save()).isEmpty());
        VERIFY_SNACK_SEEN(f.app, said);
        QVERIFY(f.page->submitButton()->isEnabled());
    }

    // The type and the size of a chosen file, by the kind's limits: a file
    // of exactly the limit is taken, a byte more is not.
    void filesCheckedWhenChosen_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal"); // "": taken
        QTest::addColumn<QString>("bytes");   // "picture", "pdf" or "text"
        constexpr qint64 MiB = 1024 * 1024;
        QTest::newRow("library picture at 10 MB") << BusinessKind::Library << "a.png" << 10 * MiB << "" << "picture";
        QTest::newRow("library picture past 10 MB") << BusinessKind::Library << "a.PNG" << 10 * MiB + 1
                                                    << "Image file must be less than 10MB" << "picture";
        QTest::newRow("institute picture past 20 MB") << BusinessKind::Institute << "a.jpg" << 20 * MiB + 1
                                                      << "Image file size must be less than 20MB" << "picture";
        QTest::newRow("gym picture at 20 MB") << BusinessKind::Gym << "a.png" << 20 * MiB << "" << "picture";
        QTest::newRow("hotel PDF past 50 MB") << BusinessKind::Hotel << "a.pdf" << 50 * MiB + 1
                                              << "PDF file size exceeds 50MB limit" << "pdf";
        QTest::newRow("hotel text file") << BusinessKind::Hotel << "a.jpeg.txt" << qint64(100)
                                         << "Only images (JPG, PNG, GIF, WEBP) and PDF files are allowed" << "text";
        // Refused by its name whatever its bytes: a picture renamed.
        QTest::newRow("hotel picture named as text") << BusinessKind::Hotel << "x.jpeg.txt" << qint64(2048)
                                                     << "Only images (JPG, PNG, GIF, WEBP) and PDF files are allowed" << "picture";
        QTest::newRow("hotel picture in capitals") << BusinessKind::Hotel << "x.JPEG" << qint64(2048) << "" << "picture";
    }
    void filesCheckedWhenChosen()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        QFETCH(QString, bytes);
        Form f(kind);
        AttachmentField *field = fileField(f.page);
        QString said;
        connect(field, &AttachmentField::refused, this, [&said](const QString &why) { said = why; });
        const QByteArray content = bytes == "pdf" ? pdfOfSize(size) : bytes == "text" ? QByteArray(size, 't') : pictureOfSize(size);
        const QString path = writeFile(f.app.env.dir.filePath(name), content);
        QCOMPARE(await(field->take(path)), refusal.isEmpty());
        QCOMPARE(said, refusal);
        QCOMPARE(field->picked(), refusal.isEmpty() ? path : QString());
    }
};

// The notes list of each kind over the scripted server.
class NotesList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        qputenv("TZ", "UTC");
    }

    // A downloaded note file is named by its note, never by its stored hash.
    void downloadNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        const QString hashed = "uploads/notes/9f2c4e1b7a6d5c3e2f1a0b9c8d7e6f5a.pdf";
        QTest::newRow("a title") << "Physics chapter 3" << hashed << "Physics chapter 3.pdf";
        QTest::newRow("characters no file name takes") << "Rota: 1/2 \"week\"" << "a/b/3c.PNG" << "Rota 1 2 week.png";
        QTest::newRow("a leading dot") << "..hidden" << hashed << "hidden.pdf";
        QTest::newRow("no title") << "  " << hashed << "9f2c4e1b7a6d5c3e2f1a0b9c8d7e6f5a.pdf";
        QTest::newRow("no extension") << "Plan" << "notes/abc" << "abc";
    }
    void downloadNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QCOMPARE(Notes::downloadName(title, stored), name);
    }

    void datesAndAddresses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shown");
        QTest::newRow("afternoon") << "date" << "2025-03-05 15:07:00" << "March 5, 2025, 3:07 pm";
        QTest::newRow("after midnight") << "date" << "2025-12-31 00:05:00" << "December 31, 2025, 12:05 am";
        QTest::newRow("noon") << "date" << "2025-12-31T12:00:00" << "December 31, 2025, 12:00 pm";
        QTest::newRow("a zone is shown in local time") << "date" << "2025-03-05T15:07:00+05:30" << "March 5, 2025, 9:37 am";
        QTest::newRow("no date, as sent") << "date" << "yesterday" << "yesterday";
        QTest::newRow("library: no date") << "library date" << "yesterday" << "Invalid date";
        QTest::newRow("institute: below the institute") << "institute" << "\\uploads\\notes\\b.png" << "/institute/uploads/notes/b.png";
        QTest::newRow("library: its own folder kept") << "library" << "librarynotesmobile/2024/a.png"
                                                      << "/institute/librarynotesmobile/2024/a.png";
        QTest::newRow("library: other folders dropped") << "library" << "uploads\\notes\\b.PDF"
                                                        << "/institute/librarynotesmobile/b.PDF";
        QTest::newRow("hotel: below the institute as stored") << "hotel" << "/institute/notes/c.png" << "/institute/notes/c.png";
        QTest::newRow("hotel: another host is not fetched") << "hotel" << "https://elsewhere.test/c.png" << "";
    }
    void datesAndAddresses()
    {
        QFETCH(QString, what);
        QFETCH(QString, given);
        QFETCH(QString, shown);
        if (what == "date")
            QCOMPARE(Notes::dateText(given), shown);
        else if (what == "library date")
            QCOMPARE(Notes::dateText(given, Notes::desk(BusinessKind::Library).invalidDate), shown);
        else
            QCOMPARE(Notes::desk(what == "institute"   ? BusinessKind::Institute
                                 : what == "library" ? BusinessKind::Library
                                                     : BusinessKind::Hotel)
                         .addressOf(given),
                     shown);
    }

    // The list in the answer's order, narrowed by the search as typed.
    // Each kind's cards at their ratio, two a row on a wide window and one on
    // a narrow one (the institute's two a row from a 640 window too, not held
    // up by text lines it never shows); a file's preview stands right under
    // the date, no band between: in the gym's and the library's of its own
    // height, in the institute's down to its caption, in the hotel's as high
    // as the card allows up to 150.
    void cardsAtEachKindsRatio_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("preview"); // its height under the date (0: the room the words leave)
        QTest::newRow("institute wide") << BusinessKind::Institute << 1000 << 2 << 1.1 << 0;
        QTest::newRow("institute 640") << BusinessKind::Institute << 640 << 2 << 1.1 << 0;
        QTest::newRow("institute 700") << BusinessKind::Institute << 700 << 2 << 1.1 << 0;
        QTest::newRow("institute widest") << BusinessKind::Institute << 1400 << 2 << 1.1 << 0;
        QTest::newRow("institute narrow") << BusinessKind::Institute << 560 << 1 << 1.3 << 0;
        QTest::newRow("gym wide") << BusinessKind::Gym << 1000 << 2 << 0.9 << 150;
        QTest::newRow("gym narrow") << BusinessKind::Gym << 560 << 1 << 1.2 << 150;
        QTest::newRow("gym widest") << BusinessKind::Gym << 1400 << 2 << 0.9 << 150;
        QTest::newRow("library 640") << BusinessKind::Library << 640 << 2 << 0.8 << 120;
        QTest::newRow("hotel 640") << BusinessKind::Hotel << 640 << 2 << 0.9 << 0;
        QTest::newRow("library wide") << BusinessKind::Library << 1000 << 2 << 0.8 << 120;
        QTest::newRow("library narrow") << BusinessKind::Library << 560 << 1 << 0.8 << 120;
        QTest::newRow("library widest") << BusinessKind::Library << 1400 << 2 << 0.8 << 120;
        QTest::newRow("hotel wide") << BusinessKind::Hotel << 1000 << 2 << 0.9 << 0;
        QTest::newRow("hotel narrow") << BusinessKind::Hotel << 560 << 1 << 1.1 << 0;
        QTest::newRow("hotel narrowest") << BusinessKind::Hotel << 390 << 1 << 1.0 << 0;
        QTest::newRow("hotel widest") << BusinessKind::Hotel << 1400 << 2 << 0.9 << 0;
    }
    void cardsAtEachKindsRatio()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        QFETCH(int, preview);
        const QString title = Notes::desk(kind).titleKey;
        const QJsonArray notes{QJsonObject{{"id", 1}, {title, "Rota"}, {"content", "Week one"}, {"file_path", "uploads/notes/rota.pdf"},
                                           {"created_at", "2025-03-05 15:07:00"}},
                               QJsonObject{{"id", 2}, {title, "Keys"}, {"content", "Desk"}, {"created_at", "2025-03-05 15:07:00"}}};
        List l(kind, notesAnswer(notes));
        l.app.resize({width, 820});
        l.app.settle();
        NoteCardGrid *grid = l.page->grid();
        QCOMPARE(grid->columns(), columns);
        // The institute's bar: the product's logo before its title.
        QWidget *logo = l.page->findChild<QWidget *>("barLogo");
        QCOMPARE(bool(logo), kind == BusinessKind::Institute);
        if (logo)
            VERIFY_SEEN(logo);
        const QModelIndex first = l.page->model()->index(0);
        const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(first)));
        QVERIFY2(qAbs(card.width() / card.height() - ratio) < 0.02, qPrintable(QString("%1 x %2").arg(card.width()).arg(card.height())));
        const QRect second = grid->visualRect(l.page->model()->index(1));
        QCOMPARE(second.top() == grid->visualRect(first).top(), columns == 2);
        const QRectF box = grid->delegate()->previewRect(card, notes[0].toObject(), grid->font());
        QVERIFY(card.contains(box));
        QVERIFY2(box.height() >= 80, qPrintable(QString::number(box.height())));
        // The hotel's box takes the room left, at most 150 high, right under the date.
        if (kind == BusinessKind::Hotel)
            QVERIFY2(box.height() <= 150, qPrintable(QString::number(box.height())));
        // Of its own height, right under the date, whatever the card's size.
        if (preview > 0)
            QCOMPARE(box.height(), qreal(preview));
        // The institute's down to its caption: "Click to view PDF" under it, in the card.
        if (kind == BusinessKind::Institute) {
            std::optional<QRectF> caption;
            for (const auto &[text, at] : l.drawnFirstCard())
                if (text == "Click to view PDF")
                    caption = at.translated(grid->visualRect(first).topLeft());
            QVERIFY(caption);
            QVERIFY2(caption->top() >= box.bottom() && caption->top() - box.bottom() <= 8 && caption->bottom() <= card.bottom(),
                     qPrintable(QString("box to %1, caption %2 to %3, card to %4")
                                    .arg(box.bottom()).arg(caption->top()).arg(caption->bottom()).arg(card.bottom())));
        }
        std::optional<QRectF> date;
        for (const auto &[text, at] : l.drawnFirstCard())
            if (text.startsWith("March 5, 2025"))
                date = at;
        QVERIFY(date);
        const QRectF cell = grid->visualRect(first);
        const qreal dateBottom = date->bottom() + cell.top();
        QVERIFY2(box.top() >= dateBottom && box.top() - dateBottom <= 16,
                 qPrintable(QString("%1 under %2").arg(box.top()).arg(dateBottom)));
    }

    // The hotel's columns and ratio follow the window the list fills, not
    // the grid inside its margins: one card a row up to 599, two from 600,
    // its placeholder cards by the same rule.
    void hotelColumnsFollowTheWindow()
    {
        const QJsonArray notes{QJsonObject{{"id", 1}, {"title", "Rota"}, {"content", "Week one"}, {"created_at", "2025-03-05 15:07:00"}},
                               QJsonObject{{"id", 2}, {"title", "Keys"}, {"content", "Desk"}, {"created_at", "2025-03-05 15:07:00"}}};
        List l(BusinessKind::Hotel, notesAnswer(notes), true);
        auto *skeleton = l.page->findChild<ShimmerView *>("notesSkeleton");
        QVERIFY(skeleton);
        const std::tuple<int, int, double> widths[] = {{632, 2, 0.9}, {631, 2, 0.9}, {600, 2, 0.9}, {599, 1, 1.1}, {600, 2, 0.9}};
        for (const auto &[width, columns, ratio] : widths) {
            l.app.resize({width, 820});
            l.app.settle();
            QVERIFY(skeleton->isVisible());
            QVERIFY(skeleton->width() < width);
            const ShimmerShape shape = skeleton->shape();
            QCOMPARE(shape.panels.size(), 4);
            QVERIFY2((shape.panels.at(1).rect.top() == shape.panels.at(0).rect.top()) == (columns == 2), qPrintable(QString::number(width)));
        }
        l.app.server().release(l.path());
        QVERIFY(l.app.waitFor([&] { return l.page->model()->rowCount() == 2; }));
        NoteCardGrid *grid = l.page->grid();
        for (const auto &[width, columns, ratio] : widths) {
            l.app.resize({width, 820});
            l.app.settle();
            QCOMPARE(l.page->width(), width);
            QVERIFY(grid->width() < width);
            QVERIFY2(grid->columns() == columns, qPrintable(QString::number(width)));
            const QModelIndex first = l.page->model()->index(0);
            const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(first)));
            // Two a row in so narrow a window, a card keeps the height its words need.
            const qreal drawn = card.width() / card.height();
            QVERIFY2(columns == 1 ? qAbs(drawn - ratio) < 0.02 : drawn < ratio + 0.02,
                     qPrintable(QString("%1: %2 x %3").arg(width).arg(card.width()).arg(card.height())));
            QCOMPARE(grid->visualRect(l.page->model()->index(1)).top() == grid->visualRect(first).top(), columns == 2);
        }
    }

    // The hotel's cards stand centred in the window at every width, with the
    // list long enough to scroll: its bar floats over the side room and takes
    // none of the cards' width. Its placeholder cards, while the list comes,
    // stand where the cards then do, as wide. The wheel still scrolls.
    void hotelCardsCentredAndPlaceholdersAsWide()
    {
        QJsonArray notes;
        for (int i = 1; i <= 9; ++i)
            notes.append(QJsonObject{{"id", i}, {"title", QStringLiteral("Note %1").arg(i)}, {"content", "Desk"},
                                     {"created_at", "2025-03-05 15:07:00"}});
        List l(BusinessKind::Hotel, notesAnswer(notes), true);
        auto *skeleton = l.page->findChild<ShimmerView *>("notesSkeleton");
        QVERIFY(skeleton);
        QWidget *window = l.app.window();
        const int widths[] = {1400, 900, 632, 631, 601, 600, 599, 420, 400, 399, 360};
        // Where the first row's cards stand across the window: the first's left and each one's width.
        QHash<int, QList<QPair<qreal, qreal>>> placeholders;
        for (const int width : widths) {
            l.app.resize({width, 820});
            l.app.settle();
            QVERIFY(skeleton->isVisible());
            const ShimmerShape shape = skeleton->shape();
            const qreal at = skeleton->mapTo(window, QPoint()).x();
            for (const ShimmerShape::Panel &panel : shape.panels)
                if (panel.rect.top() == shape.panels.first().rect.top())
                    placeholders[width].append({at + panel.rect.left(), panel.rect.width()});
        }
        l.app.server().release(l.path());
        QVERIFY(l.app.waitFor([&] { return l.page->model()->rowCount() == 9; }));
        NoteCardGrid *grid = l.page->grid();
        for (const int width : widths) {
            l.app.resize({width, 820});
            l.app.settle();
            const QString at = QString::number(width);
            QScrollBar *floating = grid->findChild<QScrollBar *>("notesScrollBar");
            QVERIFY2(floating && floating->isVisible() && !grid->verticalScrollBar()->isVisible(), qPrintable(at));
            QCOMPARE(floating->mapTo(window, QPoint(floating->width(), 0)).x(), grid->mapTo(window, QPoint(grid->width(), 0)).x());
            QCOMPARE(floating->maximum(), grid->verticalScrollBar()->maximum());
            QList<QRectF> row;
            for (int i = 0; i < grid->columns(); ++i) {
                const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(l.page->model()->index(i))));
                row.append(card.translated(grid->viewport()->mapTo(window, QPoint())));
            }
            QCOMPARE(grid->visualRect(l.page->model()->index(grid->columns())).top() > grid->visualRect(l.page->model()->index(0)).top(),
                     true);
            const qreal left = row.first().left(), right = width - row.last().right();
            // Equal sides where the width splits evenly (an odd one leaves a pixel over).
            QVERIFY2(qAbs(left - right) <= ((width - int(row.size()) * int(row.first().width())) % 2),
                     qPrintable(QString("%1: %2 left, %3 right").arg(width).arg(left).arg(right)));
            const QList<QPair<qreal, qreal>> &still = placeholders.value(width);
            QCOMPARE(still.size(), row.size());
            for (int i = 0; i < row.size(); ++i) {
                QVERIFY2(qAbs(still.at(i).first - row.at(i).left()) < 0.5 && qAbs(still.at(i).second - row.at(i).width()) < 0.5,
                         qPrintable(QString("%1, card %2: placeholder %3 + %4, card %5 + %6")
                                        .arg(width).arg(i).arg(still.at(i).first).arg(still.at(i).second)
                                        .arg(row.at(i).left()).arg(row.at(i).width())));
            }
        }
        // The hidden bar still takes the wheel, and the floating one follows.
        QScrollBar *inner = grid->verticalScrollBar();
        inner->setValue(0);
        const QPoint middle = grid->viewport()->rect().center();
        QWheelEvent wheel(middle, grid->viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &wheel);
        QVERIFY(inner->value() > 0);
        QCOMPARE(grid->findChild<QScrollBar *>("notesScrollBar")->value(), inner->value());
    }

    // While the institute's list comes, under its heading, four cards of
    // grey blocks laid out as its grid lays out notes (two a row above 600,
    // 1.1 wide to high; one below at 1.3), fading in once from 30 % over 1 s.
    void instituteCardsFadeInWhileTheListComes()
    {
        List l(BusinessKind::Institute, notesAnswer({QJsonObject{{"id", 1}, {"topic", "Optics"}}}), true);
        auto *skeleton = l.page->findChild<ShimmerView *>("notesSkeleton");
        auto *heading = l.page->findChild<QLabel *>("notesHeading");
        QVERIFY(skeleton && heading);
        QVERIFY(skeleton->isVisible());
        VERIFY_SEEN(heading);
        QVERIFY(skeleton->mapTo(l.app.window(), QPoint()).y() > heading->mapTo(l.app.window(), QPoint(0, heading->height())).y());
        for (const auto &[width, columns, ratio] : {std::tuple{700.0, 2, 1.1}, std::tuple{600.0, 1, 1.3}}) {
            const ShimmerShape shape = NotesPage::skeletonAt(l.page->desk(), width);
            QCOMPARE(shape.panels.size(), 4);
            const QRectF first = shape.panels.at(0).rect, second = shape.panels.at(1).rect;
            QCOMPARE(second.top() == first.top(), columns == 2);
            QVERIFY(qAbs(first.width() / first.height() - ratio) < 0.01);
            // No bar for the heading: the cards start at the top.
            QCOMPARE(first.top(), 0.0);
            for (const ShimmerShape::Block &b : shape.blocks)
                QVERIFY(std::any_of(shape.panels.cbegin(), shape.panels.cend(),
                                    [&](const ShimmerShape::Panel &p) { return p.rect.contains(b.rect); }));
        }
        const ShimmerSweep &sweep = skeleton->sweep();
        QVERIFY(sweep.pulse && sweep.pulse->once);
        QCOMPARE(sweep.cycleMs, 1000);
        QCOMPARE(sweep.pulseOpacity(0), 0.3);
        QVERIFY(qAbs(sweep.pulseOpacity(0.5) - 0.65) < 1e-9);
        QCOMPARE(sweep.pulseOpacity(1), 1.0);
        QCOMPARE(sweep.pulseOpacity(2), 1.0); // it stays
        QVERIFY(l.app.server().release(l.path()));
        QVERIFY(l.app.waitFor([&] { return l.titles() == QStringList{"Optics"}; }));
        QVERIFY(!skeleton->isVisible());
        VERIFY_SEEN(l.page->grid());
    }

    // Until the library's first list comes: a bar in the heading's place
    // and four cards of blocks by the grid's rule (two a row above 600, 0.8
    // wide to high), a band sweeping them; the others keep the kit's cards.
    void librarySkeletonUntilTheListComes_data() { NotesLooks::libraryAlone("swept"); }
    void librarySkeletonUntilTheListComes()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, swept);
        List l(kind, notesAnswer({QJsonObject{{"id", 1}, {Notes::desk(kind).titleKey, "Shelf list"}}}), true);
        auto *skeleton = l.page->findChild<ShimmerView *>("notesSkeleton");
        auto *heading = l.page->findChild<QLabel *>("notesHeading");
        QVERIFY(heading);
        if (!swept) {
            QVERIFY(!skeleton);
            QVERIFY(l.app.server().release(List::listPath(kind)));
            return;
        }
        QVERIFY(skeleton);
        // Taller than the window: its top in view, where the heading stands.
        QVERIFY(skeleton->isVisible());
        const int skeletonTop = skeleton->mapTo(l.app.window(), QPoint()).y();
        QVERIFY(skeletonTop > 0 && skeletonTop < l.app.window()->height() / 3);
        QVERIFY(!heading->isVisible());
        QVERIFY(skeleton->isSweeping());
        for (const auto &[width, columns] : {std::pair{700.0, 2}, std::pair{600.0, 1}}) {
            const ShimmerShape shape = NotesPage::skeletonAt(l.page->desk(), width);
            QCOMPARE(shape.panels.size(), 4);
            const QRectF first = shape.panels.at(0).rect, second = shape.panels.at(1).rect;
            QCOMPARE(second.top() == first.top(), columns == 2);
            QVERIFY(qAbs(first.width() / first.height() - 0.8) < 0.01);
            // The heading's bar centred, 220 by 28, above the cards.
            const QRectF bar = shape.blocks.at(0).rect;
            QCOMPARE(bar.size(), QSizeF(220, 28));
            QCOMPARE(bar.center().x(), width / 2);
            QVERIFY(bar.bottom() < first.top());
            // In each card the delete's circle of 28 and the 120 high preview block.
            const auto inFirst = [&](const QSizeF &size) {
                return std::any_of(shape.blocks.cbegin(), shape.blocks.cend(), [&](const ShimmerShape::Block &b) {
                    return first.contains(b.rect) && qAbs(b.rect.height() - size.height()) < 0.5
                           && (size.width() < 0 || qAbs(b.rect.width() - size.width()) < 0.5);
                });
            };
            QVERIFY(inFirst({28, 28}));
            QVERIFY(inFirst({first.width() - 32, 120}));
            QVERIFY(inFirst({180, 20}) && inFirst({220, 12}) && inFirst({150, 12}));
        }
        // The band from 2v - 1 to 2v - 0.5 of each block, every 1.5 s.
        const ShimmerSweep &sweep = skeleton->sweep();
        QCOMPARE(sweep.cycleMs, 1500);
        const QRectF block(0, 0, 200, 20);
        const QLinearGradient at0 = sweep.fill(block, 0), atHalf = sweep.fill(block, 0.5);
        QCOMPARE(at0.start().x(), 0.0);
        QCOMPARE(at0.finalStop().x(), 50.0);
        QCOMPARE(atHalf.start().x(), 100.0);
        QCOMPARE(sweep.stops.first().second, QColor(0xE8, 0xEC, 0xF1));
        QCOMPARE(sweep.stops.at(1).second, QColor(0xF5, 0xF7, 0xFA));
        QVERIFY(l.app.server().release(List::listPath(kind)));
        QVERIFY(l.app.waitFor([&] { return l.titles() == QStringList{"Shelf list"}; }));
        QVERIFY(!skeleton->isVisible());
        VERIFY_SEEN(heading);
    }

    // Until the hotel's list comes the whole page is its placeholder, still:
    // the band's colours with blocks where its back, logo, name and title
    // stand, a bar for the heading, four cards by the column rule at 1.1 (1.0
    // below 400) with the stripe, the words' bars, an 80-high box with an
    // image mark and the delete's circle. The band keeps its height.
    void hotelPlaceholderPageUntilTheListComes()
    {
        const BusinessKind kind = BusinessKind::Hotel;
        List l(kind, notesAnswer({QJsonObject{{"id", 1}, {"title", "Rota"}}}), true);
        auto *skeleton = l.page->findChild<ShimmerView *>("notesSkeleton");
        auto *band = l.page->findChild<ShimmerView *>("notesBandSkeleton");
        auto *heading = l.page->findChild<QLabel *>("notesHeading");
        QVERIFY(skeleton && band && heading);
        // Cut at the window's foot.
        QVERIFY(skeleton->isVisible());
        VERIFY_SEEN(l.page->findChild<QWidget *>("notesPlaceholder"));
        VERIFY_SEEN(band);
        QVERIFY(!heading->isVisible());
        QVERIFY(!skeleton->isSweeping() && !band->isSweeping());
        PageHeader *header = l.page->frame()->header();
        QCOMPARE(band->geometry(), header->rect());
        const int loadingHeight = header->height();
        const ShimmerShape top = band->shape();
        QCOMPARE(top.panels.size(), 1);
        QCOMPARE(top.panels.first().fill, Notes::desk(kind).brandFill.first());
        QCOMPARE(top.panels.first().fillEnd, Notes::desk(kind).brandFill.last());
        const auto over = [&](QWidget *w) {
            const QRectF at(w->mapTo(header, QPoint()), w->size());
            return std::any_of(top.blocks.cbegin(), top.blocks.cend(), [&](const ShimmerShape::Block &b) {
                return at.intersects(b.rect) && b.stops.value(0).second.alpha() < 255;
            });
        };
        QVERIFY(over(header->backButton()));
        QVERIFY(over(header->findChild<QWidget *>("bandLogo")));
        QVERIFY(over(header->findChild<QWidget *>("brandName")));
        QVERIFY(over(header->titleLabel()));
        for (const auto &[width, columns, ratio] :
             {std::tuple{700.0, 2, 1.1}, std::tuple{600.0, 2, 1.1}, std::tuple{599.0, 1, 1.1}, std::tuple{399.0, 1, 1.0}}) {
            const ShimmerShape shape = NotesPage::skeletonAt(l.page->desk(), width);
            QCOMPARE(shape.panels.size(), 4);
            const QRectF first = shape.panels.at(0).rect, second = shape.panels.at(1).rect;
            QCOMPARE(second.top() == first.top(), columns == 2);
            QVERIFY2(qAbs(first.width() / first.height() - ratio) < 0.01, qPrintable(QString::number(width)));
            QVERIFY(shape.blocks.at(0).rect.bottom() < first.top()); // the heading's bar
            const auto inFirst = [&](qreal w, qreal h) {
                return std::find_if(shape.blocks.cbegin(), shape.blocks.cend(), [&](const ShimmerShape::Block &b) {
                    return first.contains(b.rect) && qAbs(b.rect.height() - h) < 0.5 && (w < 0 || qAbs(b.rect.width() - w) < 0.5);
                });
            };
            QVERIFY(inFirst(28, 28) != shape.blocks.cend());
            const auto box = inFirst(first.width() - 32, 80);
            QVERIFY(box != shape.blocks.cend());
            QVERIFY(std::any_of(shape.marks.cbegin(), shape.marks.cend(),
                                [&](const ShimmerShape::Mark &m) { return box->rect.contains(m.rect); }));
            QCOMPARE(std::count_if(shape.blocks.cbegin(), shape.blocks.cend(),
                                   [&](const ShimmerShape::Block &b) { return first.contains(b.rect) && b.rect.height() == 12; }),
                     3); // two text lines and the date
            // The stripe along the top in the cards' blue.
            const auto stripe = inFirst(-1, 4);
            QVERIFY(stripe != shape.blocks.cend() && stripe->rect.top() == first.top());
            QCOMPARE(stripe->stops.first().second, Tokens::Records::blue.strong);
        }
        QVERIFY(l.app.server().release(List::listPath(kind)));
        QVERIFY(l.app.waitFor([&] { return l.titles() == QStringList{"Rota"}; }));
        QVERIFY(!skeleton->isVisible() && !band->isVisible());
        VERIFY_SEEN(heading);
        VERIFY_SEEN(header->titleLabel());
        QCOMPARE(header->height(), loadingHeight);
    }

    // The hotel's band: a round back, and in place of the product's mark
    // the account's logo in a small square, fetched from its address
    // without the session's token; a business mark on white without one
    // or when it does not come.
    void hotelBandShowsTheAccountsLogo_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("fetched"); // empty: nothing fetched
        QTest::addColumn<bool>("comes");
        QTest::newRow("none") << "" << "" << false;
        QTest::newRow("relative") << "logos/h.png" << "/institute/logos/h.png" << true;
        QTest::newRow("below /institute/") << "/institute/logos/h.png" << "/institute/logos/h.png" << true;
        QTest::newRow("missing") << "logos/gone.png" << "/institute/logos/gone.png" << false;
    }
    void hotelBandShowsTheAccountsLogo()
    {
        QFETCH(QString, stored);
        QFETCH(QString, fetched);
        QFETCH(bool, comes);
        AppHarness app{{1000, 820}};
        app.signIn(BusinessKind::Hotel);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"company_image_path", stored}}));
        app.server().on("GET", "/institute/logos/h.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false});
        app.server().on("GET", "/institute/logos/gone.png", ScriptedServer::json(404, "{}"));
        app.server().on("POST", List::listPath(BusinessKind::Hotel), ScriptedServer::json(200, notesAnswer({})));
        auto *page = app.open<NotesPage>(Notes::desk(BusinessKind::Hotel).listScreen, BusinessKind::Hotel);
        QVERIFY(page);
        app.settle();
        PageHeader *header = page->frame()->header();
        QVERIFY(!header->findChild<QWidget *>("brandMark"));
        auto *logo = header->findChild<QLabel *>("bandLogo");
        QVERIFY(logo);
        VERIFY_SEEN(logo);
        QCOMPARE(logo->size(), QSize(36, 36));
        QCOMPARE(header->backButton()->size(), QSize(36, 36));
        QVERIFY(header->backButton()->styleSheet().contains("border-radius: 18px"));
        if (!fetched.isEmpty())
            QVERIFY(app.waitFor([&] { return !app.server().requestsTo(fetched).isEmpty(); }));
        app.settle();
        QCOMPARE(logo->property("showsPicture").toBool(), comes);
        for (const ScriptedServer::Request &r : app.server().requestsTo(fetched))
            QVERIFY(r.header("Authorization").isEmpty());
        if (fetched.isEmpty())
            for (const ScriptedServer::Request &r : app.server().requests())
                QVERIFY2(r.method != "GET", qPrintable(r.path));
        // The picture filling the square, or the white square with the business mark.
        const QImage drawn = logo->pixmap().toImage();
        const QColor middleTop = drawn.pixelColor(drawn.width() / 2, drawn.height() / 10);
        QCOMPARE(middleTop, comes ? QColor(0x43A047) : QColor(Qt::white));
    }

    // The library's page scrolls whole: its heading goes up with the cards
    // and the grid has no scroll of its own. The others' heading stays over
    // a grid that scrolls.
    void libraryPageScrollsWhole_data() { NotesLooks::libraryAlone("whole", {BusinessKind::Gym, BusinessKind::Institute}); }
    void libraryPageScrollsWhole()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, whole);
        const QString title = Notes::desk(kind).titleKey;
        QJsonArray notes;
        for (int i = 1; i <= 8; ++i)
            notes.append(QJsonObject{{"id", i}, {title, QString("Note %1").arg(i)}, {"content", "Shelf"},
                                     {"file_path", QString("uploads/notes/n%1.pdf").arg(i)}, {"created_at", "2025-03-05 15:07:00"}});
        List l(kind, notesAnswer(notes));
        l.app.resize({1000, 820});
        l.app.settle();
        auto *heading = l.page->findChild<QLabel *>("notesHeading");
        NoteCardGrid *grid = l.page->grid();
        QVERIFY(heading && grid);
        VERIFY_SEEN(heading);
        auto *scroll = l.page->findChild<QScrollArea *>("pageScroll");
        if (!whole) {
            QVERIFY(!scroll);
            QVERIFY(grid->verticalScrollBar()->maximum() > 0);
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            l.app.settle();
            VERIFY_SEEN(heading);
            return;
        }
        QVERIFY(scroll && scroll->isAncestorOf(heading) && scroll->isAncestorOf(grid));
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        l.app.settle();
        // Gone up with the first cards; the last card in view.
        QVERIFY(heading->mapTo(scroll->viewport(), QPoint(0, heading->height())).y() <= 0);
        const QRect last = grid->visualRect(l.page->model()->index(7));
        const int lastBottom = grid->viewport()->mapTo(scroll->viewport(), last.bottomLeft()).y();
        QVERIFY2(lastBottom <= scroll->viewport()->height(), qPrintable(QString::number(lastBottom)));
    }

    // The hotel's delete question: a white box 90 % of the window wide over
    // the page at half black; a tap beside the box cancels, nothing sent.
    void hotelDeleteQuestionOverHalfBlack()
    {
        List l(BusinessKind::Hotel, notesAnswer({QJsonObject{{"id", 7}, {"title", "Seven"}, {"content", "x"}}}));
        GlassDialog *dialog = l.askDeleteFirst();
        QVERIFY(dialog);
        // The question alone (no title, no name), its second line grey under
        // it; Cancel outlined and Delete sharing the width.
        QVERIFY(!dialog->findChild<QLabel *>("glassDialogTitle"));
        QStringList shown;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisibleTo(dialog))
                shown << label->text();
        QVERIFY2(!shown.join('|').contains("Seven") && !shown.contains("Delete Note"), qPrintable(shown.join('|')));
        VERIFY_TEXT_SEEN(dialog, "Are you sure you want to delete this hotel note?");
        auto *rest = dialog->findChild<QLabel *>("confirmRest");
        QVERIFY(rest);
        QCOMPARE(rest->text(), QString("It will be moved to the Recycle Bin and can be restored within 30 days."));
        QCOMPARE(rest->palette().color(QPalette::WindowText), Tokens::Forms::hint);
        QPushButton *cancel = noteButtonSaying(dialog, "Cancel"), *remove = noteButtonSaying(dialog, "Delete");
        QVERIFY(cancel && remove);
        VERIFY_SEEN(cancel);
        QCOMPARE(cancel->property("uiRole").toString(), QString("outlineButton"));
        QVERIFY(qAbs(cancel->width() - remove->width()) <= 2);
        QVERIFY(cancel->width() > dialog->card()->width() / 3);
        QCOMPARE(dialog->veil(), QColor(0, 0, 0, 128));
        QVERIFY(qAbs(dialog->card()->width() - 0.9 * l.app.window()->width()) <= 2);
        const QImage drawn = dialog->grab().toImage();
        const QColor beside = drawn.pixelColor(4, 4);
        QVERIFY2(beside.red() < 140 && beside.green() < 140 && beside.blue() < 140, qPrintable(beside.name()));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        l.app.settle();
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());
        QCOMPARE(l.app.server().requestsTo(List::listPath(BusinessKind::Hotel)).size(), 1);
    }

    // The gym's delete prompt: a white box 90 % of the window wide, a red bin
    // before its title, Cancel outlined beside the red Delete.
    void gymDeletePromptAsDrawn()
    {
        List l(BusinessKind::Gym, notesAnswer({QJsonObject{{"id", 7}, {"title", "Seven"}, {"content", "x"}}}));
        GlassDialog *dialog = l.askDeleteFirst();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QString("confirmNoteDelete"));
        VERIFY_TEXT_SEEN(dialog, "Delete Gym Note?");
        VERIFY_SEEN(dialog->findChild<QWidget *>("glassDialogTitleIcon"));
        // The page behind at half black.
        QCOMPARE(dialog->veil(), QColor(0, 0, 0, 128));
        const QColor beside = dialog->grab().toImage().pixelColor(4, dialog->height() - 4);
        QVERIFY2(beside.red() < 140 && beside.green() < 140 && beside.blue() < 140, qPrintable(beside.name()));
        QVERIFY(qAbs(dialog->card()->width() - 0.9 * l.app.window()->width()) <= 2);
        QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        QPushButton *cancelButton = nullptr;
        for (QPushButton *b : buttons)
            if (b->text() == "Cancel")
                cancelButton = b;
        QVERIFY(cancelButton);
        QCOMPARE(cancelButton->property("uiRole").toString(), QString("outlineButton"));
        QVERIFY(NotesLooks::near(dialog->card()->grab().toImage().pixelColor(dialog->card()->width() / 2, 6), Qt::white, 12));
        l.app.click(cancelButton);
        l.app.settle();
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());
        QVERIFY(l.app.server().requestsTo(List::listPath(BusinessKind::Gym)).size() == 1);
    }

    // No kind's bar has a note mark before its title (the institute's has
    // the product's logo there, the gym's and the hotel's their band).
    void noNoteMarkInTheBar_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (BusinessKind kind : BusinessKinds::all())
            QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
    }
    void noNoteMarkInTheBar()
    {
        QFETCH(BusinessKind, kind);
        List l(kind, notesAnswer({QJsonObject{{"id", 7}, {Notes::desk(kind).titleKey, "Seven"}}}));
        PageHeader *header = l.page->frame()->header();
        VERIFY_SEEN(header->titleLabel());
        QCOMPARE(header->titleLabel()->text(), Notes::desk(kind).listTitle);
        auto *mark = header->findChild<QWidget *>("headerIcon");
        QVERIFY2(!mark || !mark->isVisibleTo(header), "a mark before the title");
    }

    // Each kind's delete question in its own words and nothing more: the
    // gym's under its title, the others' without one; none names the note.
    void deleteQuestionInTheKindsWords_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        const QString restore = "You can restore it within 30 days from the Deleted Data section in Customer Support.";
        QTest::newRow("institute") << BusinessKind::Institute << QString()
                                   << QStringList{"Are you sure you want to delete this institute note?", restore};
        QTest::newRow("gym") << BusinessKind::Gym << "Delete Gym Note?"
                             << QStringList{"Are you sure you want to delete this gym note? " + restore};
        QTest::newRow("library") << BusinessKind::Library << QString()
                                 << QStringList{"Are you sure you want to delete this Library note?", restore};
        QTest::newRow("hotel") << BusinessKind::Hotel << QString()
                               << QStringList{"Are you sure you want to delete this hotel note?",
                                              "It will be moved to the Recycle Bin and can be restored within 30 days."};
    }
    void deleteQuestionInTheKindsWords()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        List l(kind, notesAnswer({QJsonObject{{"id", 7}, {Notes::desk(kind).titleKey, "Seven"}, {"content", "x"}}}));
        GlassDialog *dialog = l.askDeleteFirst();
        QVERIFY(dialog);
        QString rest;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisibleTo(dialog))
                rest += label->text() + '\n';
        QVERIFY2(!rest.contains("Seven"), qPrintable(rest));
        auto *heading = dialog->findChild<QLabel *>("glassDialogTitle");
        QCOMPARE(heading && heading->isVisibleTo(dialog) ? heading->text() : QString(), title);
        for (const QString &line : std::as_const(lines)) {
            QLabel *holding = nullptr;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisibleTo(dialog) && label->text().contains(line))
                    holding = label;
            QVERIFY2(holding, qPrintable(line));
            VERIFY_SEEN(holding);
            rest.remove(line);
        }
        if (!title.isEmpty())
            rest.remove(title);
        QVERIFY2(rest.trimmed().isEmpty(), qPrintable(rest));
        QVERIFY(noteButtonSaying(dialog, "Cancel") && noteButtonSaying(dialog, "Delete"));
    }

    // The institute's delete confirmation lies over the page under its bar
    // alone: the back arrow there, pressed where a person presses it,
    // closes the screen and the question with it; nothing is deleted.
    void instituteConfirmationLeavesTheBackArrow()
    {
        AppHarness app{{1000, 820}};
        app.signIn(BusinessKind::Institute);
        const QString title = Notes::desk(BusinessKind::Institute).titleKey;
        app.server().on("GET", List::listPath(BusinessKind::Institute),
                        ScriptedServer::json(200, notesAnswer({QJsonObject{{"id", 7}, {title, "Seven"}}})));
        QWidget *below = app.push(new QWidget);
        auto *page = app.open<NotesPage>(Notes::desk(BusinessKind::Institute).listScreen, BusinessKind::Institute);
        QVERIFY(page);
        app.settle();
        NoteCardGrid *grid = page->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(page->model()->index(0), "delete"));
        app.settle();
        const QList<GlassDialog *> open = GlassDialog::openOn(page);
        QCOMPARE(open.size(), 1);
        QPointer<GlassDialog> dialog = open.first();
        VERIFY_SEEN(dialog->card());
        QWidget *window = app.window();
        PageHeader *header = page->frame()->header();
        const QRect bar(header->mapTo(window, QPoint()), header->size());
        const QRect covered(dialog->mapTo(window, QPoint()), dialog->size());
        const QRect body(page->frame()->body()->mapTo(window, QPoint()), page->frame()->body()->size());
        QCOMPARE(covered, body);
        QVERIFY(!covered.intersects(bar));
        QToolButton *back = header->backButton();
        const QPoint at = back->mapTo(window, back->rect().center());
        QWidget *hit = window->childAt(at);
        QVERIFY2(hit == back || back->isAncestorOf(hit), hit ? qPrintable(hit->objectName()) : "nothing");
        app.server().clearRequests();
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
        app.settle();
        QCOMPARE(app.top(), below);
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(app.server().requestsTo(NotesCalls::of(BusinessKind::Institute).remove.path).size(), 0);
    }

    // After a delete, "Note Deleted" with the kind's mark at its title (the
    // gym's a green check on a faint square, its amber box marked, OK
    // across; the institute's an info mark, its last line red), closed by
    // OK alone. The gym's wait says "Deleting note..." beside a ring.
    void deletedNoteAsEachKindDrawsIt_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("mark");
        QTest::addColumn<QColor>("markColour");
        QTest::addColumn<bool>("square");
        QTest::addColumn<bool>("okAcross");
        QTest::addColumn<QString>("redLine");
        QTest::addColumn<bool>("waitRing");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<qreal>("waitShade"); // what the wait leaves of the page behind it (0: not looked at)
        QTest::newRow("gym") << BusinessKind::Gym << 0xe86c << Tokens::success << true << true << QString() << true << false
                             << 0.7;
        QTest::newRow("institute") << BusinessKind::Institute << 0xe88e << Tokens::primary << false << false
                                   << "After 30 days, it will be permanently deleted and cannot be recovered." << false << true
                                   << 0.0;
    }
    void deletedNoteAsEachKindDrawsIt()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, mark);
        QFETCH(QColor, markColour);
        QFETCH(bool, square);
        QFETCH(bool, okAcross);
        QFETCH(QString, redLine);
        QFETCH(bool, waitRing);
        QFETCH(bool, reloads);
        QFETCH(qreal, waitShade);
        const QString title = Notes::desk(kind).titleKey;
        // Eight was deleted elsewhere: only a list read again drops it.
        List l(kind, notesAnswer({QJsonObject{{"id", 7}, {title, "Seven"}, {"content", "x"}},
                                  QJsonObject{{"id", 8}, {title, "Eight"}}}));
        const CallShape remove = NotesCalls::of(kind).remove;
        // A restore date in the answer adds nothing to the note's own words.
        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"permanent_delete_date":"2027-01-31 15:20:36"})");
        held.held = true;
        l.app.server().on("POST", remove.path, held);
        l.app.server().clearRequests();
        QWidget *window = l.page->window();
        const QPoint corner(8, window->height() - 8); // the page's ground, clear of the wait's box
        const QColor bare = window->grab().toImage().pixelColor(corner);
        QVERIFY(l.askDeleteFirst());
        l.app.click("deleteNote");
        QVERIFY(l.app.waitFor([&] { return !l.app.server().requestsTo(remove.path).isEmpty(); }));
        auto *wait = l.app.find("deletingNote");
        QVERIFY(wait);
        VERIFY_TEXT_SEEN(wait, "Deleting note...");
        auto *ring = wait->findChild<Spinner *>("waitRing");
        QCOMPARE(ring != nullptr, waitRing);
        if (ring)
            VERIFY_SEEN(ring);
        if (waitShade > 0) {
            const QColor dimmed = window->grab().toImage().pixelColor(corner);
            const QColor want = QColor::fromRgbF(bare.redF() * waitShade, bare.greenF() * waitShade, bare.blueF() * waitShade);
            QVERIFY2(NotesLooks::near(dimmed, want, 4), qPrintable(dimmed.name() + " " + want.name() + " from " + bare.name()));
        }
        if (reloads) {
            ScriptedServer::Reply again = ScriptedServer::json(200, notesAnswer({}));
            again.held = true;
            l.app.server().on(l.method(), l.path(), again);
        }
        QVERIFY(l.app.server().release(remove.path));
        GlassDialog *done = nullptr;
        if (reloads) {
            // The list comes again before the note, the cards kept meanwhile.
            QVERIFY(l.app.waitFor([&] { return !l.app.server().requestsTo(l.path()).isEmpty(); }));
            l.app.settle();
            QVERIFY(!l.app.find<GlassDialog>("noteDeleted"));
            QVERIFY(l.page->model()->rowCount() > 0);
            QVERIFY(l.app.server().release(l.path()));
        }
        QVERIFY(l.app.waitFor([&] { return (done = l.app.find<GlassDialog>("noteDeleted")) != nullptr; }));
        l.app.settle();
        if (reloads)
            QCOMPARE(l.app.server().requestsTo(l.path()).size(), 1);
        // Read again, the list holds neither; else only the deleted one went.
        QCOMPARE(l.page->model()->rowCount(), reloads ? 0 : 1);
        VERIFY_TEXT_SEEN(done, "Note Deleted");
        auto *icon = done->findChild<GlassIconLabel *>("glassDialogTitleIcon");
        QVERIFY(icon);
        VERIFY_SEEN(icon);
        QCOMPARE(icon->icon().code(), char32_t(mark));
        QCOMPARE(icon->color(), markColour);
        QCOMPARE(icon->disc().isValid() && icon->discRadius() >= 0, square);
        auto *heading = done->findChild<QLabel *>("glassDialogTitle");
        QVERIFY(heading);
        const QRect iconAt(icon->mapTo(done, QPoint()), icon->size()), headingAt(heading->mapTo(done, QPoint()), heading->size());
        QVERIFY(iconAt.right() < headingAt.left() && qAbs(iconAt.center().y() - headingAt.center().y()) <= 6);
        if (kind == BusinessKind::Gym) {
            auto *boxMark = done->findChild<QLabel *>("noteMark");
            QVERIFY(boxMark);
            VERIFY_SEEN(boxMark);
        }
        for (QLabel *label : done->card()->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains("2027-01-31"), qPrintable(label->text()));
        auto *ok = done->findChild<QPushButton *>("successOk");
        QVERIFY(ok);
        VERIFY_SEEN(ok);
        if (okAcross) {
            QLabel *first = nullptr;
            for (QLabel *label : done->card()->findChildren<QLabel *>())
                if (label->text() == "Your gym note has been moved to deleted items.")
                    first = label;
            QVERIFY(first);
            QVERIFY2(ok->width() >= first->width() - 2, qPrintable(QStringLiteral("%1 %2").arg(ok->width()).arg(first->width())));
        }
        if (!redLine.isEmpty()) {
            QLabel *red = nullptr, *first = nullptr;
            for (QLabel *label : done->card()->findChildren<QLabel *>()) {
                if (label->text() == redLine)
                    red = label;
                if (label->text() == "Your note has been deleted successfully.")
                    first = label;
            }
            QVERIFY(red && first);
            VERIFY_SEEN(red);
            QCOMPARE(red->palette().color(QPalette::WindowText), Tokens::error);
            // Red, in the type of the paragraphs above it.
            QCOMPARE(QFontInfo(red->font()).pixelSize(), QFontInfo(first->font()).pixelSize());
            QCOMPARE(QFontInfo(red->font()).weight(), QFontInfo(first->font()).weight());
        }
        QVERIFY(!done->isDismissible());
        const QString why = l.closedByOkAlone(done, ok);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(l.page->model()->rowCount(), reloads ? 0 : 1);
    }

    // The library's delete question: the question alone on white (no
    // title, no note's name), its second line grey, the text Cancel and the
    // red Delete at its lower right in the same place for every note. Then
    // "Library Note Deleted" under a green bin badge, its restore date, and
    // a green OK across, the one way to close it.
    void libraryDeleteAsDrawn()
    {
        const QJsonArray notes{QJsonObject{{"id", 7}, {"title", "A title long enough to take two lines in the question"}},
                               QJsonObject{{"id", 8}}};
        List l(BusinessKind::Library, notesAnswer(notes));
        NoteCardGrid *grid = l.page->grid();
        QPoint deleteAt;
        for (int row = 0; row < 2; ++row) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(l.page->model()->index(row), "delete"));
            l.app.settle();
            const QList<GlassDialog *> open = GlassDialog::openOn(l.page);
            QCOMPARE(open.size(), 1);
            GlassDialog *dialog = open.first();
            QVERIFY(!dialog->findChild<QLabel *>("glassDialogTitle"));
            QStringList shown;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisibleTo(dialog) && !label->text().isEmpty())
                    shown << label->text();
            QCOMPARE(shown, (QStringList{"Are you sure you want to delete this Library note?",
                                         "You can restore it within 30 days from the Deleted Data section in Customer Support."}));
            VERIFY_TEXT_SEEN(dialog, "Are you sure you want to delete this Library note?");
            auto *rest = dialog->findChild<QLabel *>("confirmRest");
            QVERIFY(rest);
            QCOMPARE(rest->palette().color(QPalette::WindowText), Tokens::Forms::hint);
            QCOMPARE(dialog->veil(), QColor(0, 0, 0, 138));
            QVERIFY(NotesLooks::near(dialog->card()->grab().toImage().pixelColor(dialog->card()->width() / 2, 6), Qt::white, 12));
            QPushButton *cancel = noteButtonSaying(dialog, "Cancel"), *remove = noteButtonSaying(dialog, "Delete");
            QVERIFY(cancel && remove);
            VERIFY_SEEN(remove);
            QCOMPARE(cancel->property("kind").toString(), QString("text"));
            const QRect removeAt(remove->mapTo(dialog->card(), QPoint()), remove->size());
            const QRect cancelAt(cancel->mapTo(dialog->card(), QPoint()), cancel->size());
            QVERIFY(cancelAt.right() < removeAt.left());
            QVERIFY2(dialog->card()->width() - removeAt.right() < 48, qPrintable(QString::number(removeAt.right())));
            QVERIFY(removeAt.top() > rest->mapTo(dialog->card(), QPoint(0, rest->height())).y());
            if (row == 0) {
                deleteAt = removeAt.topLeft();
                l.app.click(cancel);
                l.app.settle();
                QVERIFY(GlassDialog::openOn(l.page).isEmpty());
            } else {
                QCOMPARE(removeAt.topLeft(), deleteAt);
            }
        }

        const CallShape remove = NotesCalls::of(BusinessKind::Library).remove;
        l.app.server().on("DELETE", remove.path,
                          ScriptedServer::json(200, R"({"success":true,"permanent_delete_date":"2026-01-14 10:20:30"})"));
        l.app.click("deleteNote");
        GlassDialog *done = nullptr;
        QVERIFY(l.app.waitFor([&] { return (done = l.app.find<GlassDialog>("noteDeleted")) != nullptr; }));
        l.app.settle();
        QCOMPARE(l.app.server().requestsTo(remove.path).size(), 1);
        VERIFY_TEXT_SEEN(done, "Library Note Deleted");
        VERIFY_TEXT_SEEN(done, "You can restore this note within 30 days (until January 14, 2026) from the \"Deleted Data\" "
                               "section in Customer Support. After that, it will be permanently deleted.");
        auto *badge = done->findChild<RoundBadge *>("doneBadge");
        QVERIFY(badge);
        VERIFY_SEEN(badge);
        QCOMPARE(badge->look().mark.value_or(MaterialIcon()).code(), char32_t(0xe872));
        QCOMPARE(badge->look().ink, QColor(0x4C, 0xAF, 0x50));
        auto *heading = done->findChild<QLabel *>("glassDialogTitle");
        QVERIFY(heading);
        QVERIFY(badge->mapTo(done, QPoint(0, badge->height())).y() <= heading->mapTo(done, QPoint()).y());
        auto *ok = done->findChild<QPushButton *>("successOk");
        QVERIFY(ok);
        VERIFY_SEEN(ok);
        QVERIFY2(ok->width() >= done->card()->width() - 96, qPrintable(QStringLiteral("%1 %2").arg(ok->width()).arg(done->card()->width())));
        QVERIFY(NotesLooks::near(ok->grab().toImage().pixelColor(ok->width() / 2, 4), QColor(0x4C, 0xAF, 0x50), 16));
        const QString why = l.closedByOkAlone(done, ok);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(l.titles(), QStringList{"A title long enough to take two lines in the question"});
    }

    // The list has no search of its own: every note shows under the
    // heading. A PDF's card says "PDF Document" in the institute's list and
    // "PDF File" in the others'.
    void noSearchAndThePdfMark_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("mark");
        QTest::newRow("institute") << BusinessKind::Institute << "PDF Document";
        QTest::newRow("gym") << BusinessKind::Gym << "PDF File";
        QTest::newRow("library") << BusinessKind::Library << "PDF File";
        QTest::newRow("hotel") << BusinessKind::Hotel << "PDF File";
    }
    void noSearchAndThePdfMark()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, mark);
        const QString title = Notes::desk(kind).titleKey;
        const QJsonArray notes{QJsonObject{{"id", 1}, {title, "Plan"}, {"content", "Legs"}, {"file_path", "notes/plan.pdf"}},
                               QJsonObject{{"id", 2}, {title, "Supplier"}, {"content", "Call"}}};
        List l(kind, notesAnswer(notes));
        QCOMPARE(l.titles(), (QStringList{"Plan", "Supplier"}));
        QCOMPARE(l.page->searchField(), nullptr);
        QVERIFY(!l.page->findChild<SearchField *>());
        QVERIFY(l.page->grid());
        QStringList drawn;
        for (const auto &[text, box] : l.drawnFirstCard())
            drawn << text;
        QVERIFY2(drawn.contains(mark), qPrintable(drawn.join('|')));
        QVERIFY(!drawn.contains(mark == "PDF File" ? "PDF Document" : "PDF File"));
    }

    // The library's previews say "Click to view" in a small dark label at
    // their lower right corner, not in a caption under them; the others'
    // keep the caption. Its video waits with "Loading video..." while it is
    // fetched and "Preparing video..." while the player reads it.
    void libraryPreviewLabelInItsCorner_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("library") << BusinessKind::Library << "Click to view";
        QTest::newRow("gym") << BusinessKind::Gym << "Click to view video";
    }
    void libraryPreviewLabelInItsCorner()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, said);
        const QString title = Notes::desk(kind).titleKey;
        List l(kind, notesAnswer({QJsonObject{{"id", 1}, {title, "Drill"}, {"content", "x"}, {"file_path", "notes/drill.mp4"}}}));
        QVERIFY(l.page->grid());
        const QRectF preview = l.firstPreview();
        QVERIFY(!preview.isEmpty());
        std::optional<QRectF> at;
        for (const auto &[text, box] : l.drawnFirstCard())
            if (text.startsWith("Click to view")) {
                QCOMPARE(text, said);
                at = box;
            }
        QVERIFY(at);
        if (kind == BusinessKind::Library) {
            QVERIFY(preview.contains(*at));
            QVERIFY(at->left() > preview.center().x() && at->top() > preview.center().y());
            DocumentViewer::Options o;
            o.video = DocumentViewer::Video{};
            Notes::desk(kind).viewer(o, Notes::FileKind::Video);
            QCOMPARE(o.texts.loading, QString("Loading video..."));
            QCOMPARE(o.texts.loadingVideo, QString("Preparing video..."));
        } else {
            QVERIFY(at->top() >= preview.bottom());
        }
    }

    // A preview's "Video File" or PDF words stand whole under their mark,
    // centred with it and close below it, at every width the grid takes (two
    // narrow columns, one column, a phone's width) and in the institute's
    // tall box too; in the library clear of the dark "Click to view": no
    // pixel of the label's dark ground lies among the words' place.
    void previewWordsUnderTheirMark_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("width");
        for (const int width : {1400, 1000, 700, 652, 646, 600, 400}) {
            QTest::addRow("library video %d", width) << BusinessKind::Library << "librarynotesmobile/drill.mp4" << "Video File" << width;
            QTest::addRow("library pdf %d", width) << BusinessKind::Library << "librarynotesmobile/rota.pdf" << "PDF File" << width;
            QTest::addRow("institute video %d", width) << BusinessKind::Institute << "uploads/notes/drill.mp4" << "Video File" << width;
            QTest::addRow("institute pdf %d", width) << BusinessKind::Institute << "uploads/notes/rota.pdf" << "PDF Document" << width;
        }
    }
    void previewWordsUnderTheirMark()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, file);
        QFETCH(QString, mark);
        QFETCH(int, width);
        const bool library = kind == BusinessKind::Library;
        // Enough notes for the page to scroll, as a library's does.
        QJsonArray notes;
        for (int id = 1; id <= 6; ++id)
            notes.append(QJsonObject{{"id", id}, {"title", "Drill"}, {"content", "x"}, {"file_path", file}});
        List l(kind, notesAnswer(notes));
        l.app.resize({width, 820});
        l.app.settle();
        if (library)
            QCOMPARE(l.page->grid()->columns(), width >= 652 ? 2 : 1);
        std::optional<QRectF> words, label;
        for (const auto &[text, box] : l.drawnFirstCard()) {
            if (text == mark)
                words = box;
            if (text == "Click to view")
                label = box;
        }
        QVERIFY2(words && (label || !library), qPrintable(QString::number(width)));
        const QRectF preview = l.firstPreview();
        QVERIFY(preview.contains(*words));
        QImage drawn(l.firstPlace().size(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            l.paintFirstCard(&painter);
        }
        // The mark as painted: its colour's pixels in the preview.
        const QColor ink = file.endsWith(".pdf") ? Tokens::error : Tokens::Records::blue.strong;
        QRect icon;
        for (int y = int(preview.top()); y < int(preview.bottom()); ++y)
            for (int x = int(preview.left()); x < int(preview.right()); ++x)
                if (NotesLooks::near(drawn.pixelColor(x, y), ink, 30))
                    icon |= QRect(x, y, 1, 1);
        QVERIFY2(!icon.isEmpty(), "no mark painted");
        const QString where = QStringLiteral("%1: words %2,%3 %4 wide, mark %5,%6 to %7,%8")
                                  .arg(width).arg(words->x()).arg(words->y()).arg(words->width())
                                  .arg(icon.left()).arg(icon.top()).arg(icon.right()).arg(icon.bottom());
        QVERIFY2(qAbs(words->center().x() - QRectF(icon).center().x()) <= 3, qPrintable(where));
        // Close under it: a mark's ink may be shorter than its box (the camera's is half of it).
        QVERIFY2(words->top() >= icon.bottom() && words->top() - icon.bottom() <= 24, qPrintable(where));
        if (!library)
            return;
        QVERIFY(!words->intersects(*label));
        const QImage place = drawn.copy(words->toAlignedRect());
        QVERIFY2(NotesLooks::darkestGrey(place) > 115, qPrintable(where + QStringLiteral(" darkest %1").arg(NotesLooks::darkestGrey(place))));
    }

    // The cards stand in the middle of the page: as much room left of the
    // first column as right of the last, before the page's scroll bar.
    void gridHasEqualMargins_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const BusinessKind kind : BusinessKinds::all())
            for (const int width : {1400, 1000, 652, 400})
                QTest::addRow("%s %d", qPrintable(Notes::desk(kind).listScreen), width) << kind << width;
    }
    void gridHasEqualMargins()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QJsonArray notes;
        for (int id = 1; id <= 6; ++id)
            notes.append(QJsonObject{{"id", id}, {Notes::desk(kind).titleKey, "Drill"}, {"content", "x"}});
        List l(kind, notesAnswer(notes));
        l.app.resize({width, 820});
        l.app.settle();
        NoteCardGrid *grid = l.page->grid();
        const int columns = grid->columns();
        QWidget *page = l.page->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QWidget *room = page ? static_cast<QScrollArea *>(page)->viewport() : l.page->frame()->body();
        const auto cardIn = [&](int row) {
            const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(grid->model()->index(row, 0))));
            return QRectF(QPointF(grid->viewport()->mapTo(room, card.topLeft().toPoint())), card.size());
        };
        const QRectF first = cardIn(0), last = cardIn(columns - 1);
        QCOMPARE(first.top(), last.top());
        const qreal left = first.left(), right = room->width() - last.right();
        QVERIFY2(qAbs(left - right) <= 2, qPrintable(QStringLiteral("%1 columns: %2 left, %3 right").arg(columns).arg(left).arg(right)));
    }

    // A file of no kind the viewer shows: the library's preview an empty
    // box (its corner label alone), the gym's a file mark alone in its
    // middle, the hotel's the mark over "File".
    void otherFilePreview_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("words");
        QTest::newRow("library") << BusinessKind::Library << true << QString();
        QTest::newRow("gym") << BusinessKind::Gym << false << QString();
        QTest::newRow("hotel") << BusinessKind::Hotel << false << "File";
    }
    void otherFilePreview()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, empty);
        QFETCH(QString, words);
        const QString title = Notes::desk(kind).titleKey;
        List l(kind, notesAnswer({QJsonObject{{"id", 1}, {title, "Minutes"}, {"file_path", "librarynotesmobile/minutes.docx"}}}));
        NoteCardGrid *grid = l.page->grid();
        const QModelIndex index = grid->model()->index(0, 0);
        const QRect place = l.firstPlace();
        const QRectF preview = l.firstPreview();
        QVERIFY(!preview.isEmpty());
        QStringList inBox;
        for (const auto &[text, box] : l.drawnFirstCard())
            if (preview.intersects(box) && text != Notes::desk(kind).cornerLabel)
                inBox << text;
        QCOMPARE(inBox.join(" | "), words);
        QImage drawn(place.size(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            l.paintFirstCard(&painter);
        }
        // Above the corner label, in the box's middle.
        const QColor middle = drawn.pixelColor(preview.center().toPoint() - QPoint(0, 20));
        QCOMPARE(NotesLooks::near(middle, Qt::white, 3), empty);
        if (!empty && words.isEmpty()) {
            // The mark alone stands in the box's middle.
            const QRect box = preview.toRect().adjusted(3, 3, -3, -3);
            int top = box.bottom(), bottom = box.top();
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.center().x() - 24; x <= box.center().x() + 24; ++x)
                    if (!NotesLooks::near(drawn.pixelColor(x, y), Tokens::Records::pictureFill, 40)) {
                        top = qMin(top, y);
                        bottom = qMax(bottom, y);
                    }
            QVERIFY2(top < bottom, "no mark drawn");
            QVERIFY2(qAbs((top + bottom) / 2 - box.center().y()) <= 3,
                     qPrintable(QStringLiteral("ink %1 to %2, middle %3").arg(top).arg(bottom).arg(box.center().y())));
        }
        // A press on it opens nothing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).topLeft() + preview.center().toPoint());
        l.app.settle();
        QVERIFY(!l.app.find<DocumentViewer>("documentViewer"));
    }

    // The institute's card for a file of no kind it shows has no file
    // section at all (no box, no rule, no "File"); a PDF's card keeps its own.
    void instituteOtherFileWithoutSection()
    {
        const QString title = Notes::desk(BusinessKind::Institute).titleKey;
        List other(BusinessKind::Institute,
                   notesAnswer({QJsonObject{{"id", 1}, {title, "Syllabus"}, {"file_path", "uploads/notes/syllabus.docx"}}}));
        QVERIFY(other.firstPreview().isEmpty());
        QStringList words;
        for (const auto &[text, box] : other.drawnFirstCard())
            words << text;
        QVERIFY2(!words.contains("File") && !words.contains("Click to view"), qPrintable(words.join(" | ")));
        List pdf(BusinessKind::Institute,
                 notesAnswer({QJsonObject{{"id", 2}, {title, "Timetable"}, {"file_path", "uploads/notes/timetable.pdf"}}}));
        QVERIFY(!pdf.firstPreview().isEmpty());
    }

    // Which endings are a video is each kind's own: the institute's and the
    // library's take .webm and not .flv or .wmv, the gym's the other way
    // round. A video's card shows "Video File"; another ending does not.
    void videoEndingsAreTheKinds_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("video");
        const auto add = [](BusinessKind kind, const QStringList &videos, const QStringList &others) {
            for (const QString &e : videos)
                QTest::addRow("%s %s", qPrintable(BusinessKinds::category(kind)), qPrintable(e)) << kind << e << true;
            for (const QString &e : others)
                QTest::addRow("%s %s", qPrintable(BusinessKinds::category(kind)), qPrintable(e)) << kind << e << false;
        };
        add(BusinessKind::Institute, {"mp4", "MOV", "webm"}, {"flv", "wmv"});
        add(BusinessKind::Library, {"mkv", "webm"}, {"flv", "wmv"});
        add(BusinessKind::Gym, {"avi", "flv", "wmv"}, {"webm"});
    }
    void videoEndingsAreTheKinds()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, ending);
        QFETCH(bool, video);
        const QString title = Notes::desk(kind).titleKey;
        List l(kind, notesAnswer({QJsonObject{{"id", 1}, {title, "Drill"}, {"file_path", "notes/drill." + ending}}}));
        QVERIFY(l.page->grid());
        QStringList words;
        for (const auto &[text, box] : l.drawnFirstCard())
            words << text;
        QVERIFY2(words.contains("Video File") == video, qPrintable(words.join(" | ")));
        QCOMPARE(Notes::fileKindOf("notes/drill." + ending, Notes::desk(kind).videoTypes) == Notes::FileKind::Video, video);
    }

    // The gym's and the hotel's lists under a band in their blues: the back
    // white (the gym's a pill, the hotel's a circle) before a mark (the
    // gym's the product's, the hotel's the account's logo) and the
    // product's name, all white, the list's title under them, white too.
    void brandBandOfItsBlues_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QString>("markName");
        QTest::newRow("gym") << BusinessKind::Gym << "Your Gym Notes" << false << "brandMark";
        QTest::newRow("hotel") << BusinessKind::Hotel << "Your Hotel Notes" << true << "bandLogo";
    }
    void brandBandOfItsBlues()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, title);
        QFETCH(bool, centred);
        QFETCH(QString, markName);
        List l(kind, notesAnswer({}));
        PageHeader *header = l.page->frame()->header();
        auto *name = header->findChild<QLabel *>("brandName");
        auto *mark = header->findChild<QWidget *>(markName);
        QVERIFY(name && mark);
        VERIFY_SEEN(name);
        QCOMPARE(name->text(), QString("tessarivolund"));
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(header->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(header->fullTitle(), title);
        QToolButton *back = header->backButton();
        VERIFY_SEEN(back);
        const auto at = [header](QWidget *w) { return QRect(w->mapTo(header, QPoint()), w->size()); };
        // The back first on the mark's line, the title under them.
        QVERIFY(at(back).right() < at(mark).left() && at(mark).right() < at(name).left());
        QVERIFY(qAbs(at(back).center().y() - at(name).center().y()) <= 4);
        QVERIFY(at(header->titleLabel()).top() >= at(name).bottom());
        // The hotel's title centred under them, the gym's at the left.
        const QImage headerDrawn = header->grab().toImage();
        const QRect titleArea = at(header->titleLabel());
        int first = header->width(), last = -1;
        for (int y = titleArea.top(); y <= titleArea.bottom(); ++y)
            for (int x = 0; x < headerDrawn.width(); ++x)
                if (qGray(headerDrawn.pixel(x, y)) > 220) { // the white words on the blue
                    first = qMin(first, x);
                    last = qMax(last, x);
                }
        QVERIFY(last > first);
        const int inkMiddle = (first + last) / 2;
        if (centred)
            QVERIFY2(qAbs(inkMiddle - header->width() / 2) <= 24, qPrintable(QString::number(inkMiddle)));
        else
            QVERIFY(inkMiddle < header->width() / 3);
        QCOMPARE(at(back).width() > at(back).height(), kind != BusinessKind::Hotel);
        // The band a blue, the back white.
        const QImage band = header->grab().toImage();
        const QColor ground = band.pixelColor(band.width() - 6, band.height() / 2);
        QVERIFY2(ground.blue() > 150 && ground.red() < 120, qPrintable(ground.name()));
        const QImage pill = back->grab().toImage();
        QVERIFY(NotesLooks::near(pill.pixelColor(6, pill.height() / 2), Qt::white, 12));
    }

    // Until the gym's first list comes the whole page is its loading
    // screen: the note mark, the product's name, "Loading Gym Notes..." and
    // a ring; then the header and the cards. The others keep their own.
    void gymLoadsUnderItsOwnScreen_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("screen");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("institute") << BusinessKind::Institute << false;
    }
    void gymLoadsUnderItsOwnScreen()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, screen);
        List l(kind, notesAnswer({QJsonObject{{"id", 1}, {Notes::desk(kind).titleKey, "Rota"}}}), true);
        QWidget *start = l.page->startScreen();
        QCOMPARE(start != nullptr, screen);
        if (start) {
            VERIFY_SEEN(start);
            VERIFY_TEXT_SEEN(start, "tessarivolund");
            VERIFY_TEXT_SEEN(start, "Loading Gym Notes...");
            VERIFY_SEEN(start->findChild<QWidget *>("startScreenRing"));
            QVERIFY(!AppHarness::unseen(l.page->frame()->header()).isEmpty());
        }
        QVERIFY(l.app.server().release(l.path()));
        l.app.settle();
        QCOMPARE(l.titles(), QStringList{"Rota"});
        QVERIFY(!l.page->startScreen());
        VERIFY_SEEN(l.page->frame()->header());
        VERIFY_SEEN(l.page->grid());
    }

    // A late answer to an older load never replaces a newer one.
    void staleAnswerDropped()
    {
        const QJsonArray old{QJsonObject{{"id", 1}, {"title", "Old"}}};
        List l(BusinessKind::Library, notesAnswer(old), true);
        l.app.server().on("POST", List::listPath(BusinessKind::Library),
                          ScriptedServer::json(200, notesAnswer({QJsonObject{{"id", 2}, {"title", "New"}}})));
        await(l.page->load());
        QCOMPARE(l.titles(), QStringList{"New"});
        QVERIFY(l.app.server().release(List::listPath(BusinessKind::Library)));
        l.app.settle();
        QCOMPARE(l.titles(), QStringList{"New"});
    }

    // A first list that does not come is the error view in the kind's words,
    // with Retry, never "no notes"; Retry loads again. Later, over the notes
    // shown, a failure is only said in a red message and the cards stay.
    void failedLoads_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("said");
        const QByteArray busy = R"({"success":false,"error":"Database busy"})";
        QTest::newRow("library times out") << BusinessKind::Library << 200 << QByteArray() << true
                                           << "Connection timeout. Please try again.";
        QTest::newRow("library refused") << BusinessKind::Library << 200 << busy << false << "Failed to load notes: Database busy";
        QTest::newRow("gym 500") << BusinessKind::Gym << 500 << QByteArray("{}") << false << "HTTP Error: 500";
        QTest::newRow("gym times out") << BusinessKind::Gym << 200 << QByteArray() << true
                                       << "Connection timeout. Please try again.";
        QTest::newRow("institute refused") << BusinessKind::Institute << 200 << busy << false
                                           << "Failed to load notes: Database busy";
        QTest::newRow("hotel times out") << BusinessKind::Hotel << 200 << QByteArray() << true
                                         << "Error loading hotel notes: the request timed out";
        QTest::newRow("hotel refused") << BusinessKind::Hotel << 200 << busy << false << "Failed to load notes: Database busy";
    }
    void failedLoads()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, said);
        ScriptedServer::Reply failing = ScriptedServer::json(status, body);
        failing.silent = silent;
        List l(kind, failing);
        QVERIFY(l.app.waitFor([&] { return !l.page->isLoading(); }));
        l.app.settle();
        QCOMPARE(l.page->errorText(), said);
        VERIFY_TEXT_SEEN(l.page, said);
        for (const QLabel *label : l.page->findChildren<QLabel *>())
            QVERIFY2(!label->isVisible() || label->text() != Notes::desk(kind).empty, "the empty state over a failure");
        QPushButton *retry = l.page->states()->retryButton();
        QVERIFY(retry);
        VERIFY_SEEN(retry);
        QCOMPARE(retry->text(), QString("Retry"));

        const QString title = Notes::desk(kind).titleKey;
        l.app.server().on(l.method(), l.path(), ScriptedServer::json(200, notesAnswer({QJsonObject{{"id", 5}, {title, "Rota"}}})));
        l.app.server().clearRequests();
        l.app.click(retry);
        QVERIFY(l.app.waitFor([&] { return l.titles() == QStringList{"Rota"}; }));
        QCOMPARE(l.app.server().requestsTo(l.path()).size(), 1);
        QCOMPARE(l.page->errorText(), QString());
        QVERIFY(l.page->grid()->isVisible());
        l.app.advance(10000); // any message gone
        l.app.server().on(l.method(), l.path(), failing);
        l.app.server().clearRequests();
        await(l.page->reloadInPlace());
        QCOMPARE(l.app.server().requestsTo(l.path()).size(), 1);
        // The cards stay under the message.
        QCOMPARE(l.titles(), QStringList{"Rota"});
        QCOMPARE(l.page->errorText(), QString());
        QVERIFY(l.page->grid()->isVisible());
        QCOMPARE(l.app.snacks().count(said), 1);
        VERIFY_SNACK_SEEN(l.app, said);
    }

    // A thumbnail that failed is fetched again when the list comes again
    // (reloaded, or opened anew): the file back, the card shows it; one that
    // came is not fetched again. While it fails, the preview says "Image".
    void failedThumbnailTriedAgain_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("reopened");
        for (const BusinessKind kind : BusinessKinds::all())
            for (const bool reopened : {false, true})
                QTest::addRow("%s, %s", qPrintable(Notes::desk(kind).listScreen), reopened ? "opened anew" : "reloaded")
                    << kind << reopened;
    }
    void failedThumbnailTriedAgain()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, reopened);
        const QString stored = (kind == BusinessKind::Library ? QString("librarynotesmobile/") : QString("uploads/notes/")) + "board.png";
        const QString fetched = "/institute/" + stored;
        const QJsonArray notes{QJsonObject{{"id", 3}, {Notes::desk(kind).titleKey, "Board"}, {"content", "x"}, {"file_path", stored}}};
        ImageStore::instance().clear(); // nothing of another case's
        List l(kind, notesAnswer(notes), true);
        l.app.server().on("GET", fetched, ScriptedServer::json(404, "{}"));
        QVERIFY(l.app.server().release(l.path()));
        l.app.server().on(l.method(), l.path(), ScriptedServer::json(200, notesAnswer(notes)));
        const QStringList address{Notes::desk(kind).addressOf(stored)};
        QVERIFY(l.app.waitFor([&] { return RecordPhotos::photoOf(address).failed; }));
        l.app.settle();
        QStringList drawn;
        for (const auto &[text, at] : l.drawnFirstCard())
            drawn << text;
        // Each kind's words under the broken mark: the institute's "Image", the
        // hotel's "Failed to load image", the gym's and library's mark alone.
        const QString words = Notes::desk(kind).failedPictureWords;
        QCOMPARE(words, kind == BusinessKind::Institute ? QString("Image")
                        : kind == BusinessKind::Hotel   ? QString("Failed to load image")
                                                        : QString());
        for (const QString &other : {QStringLiteral("Image"), QStringLiteral("Failed to load image")})
            QVERIFY2(drawn.contains(other) == (other == words), qPrintable(drawn.join(" | ")));

        l.app.server().on("GET", fetched, ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false});
        const qsizetype failedFetches = l.app.server().requestsTo(fetched).size();
        NotesPage *shown = l.page;
        if (reopened) {
            shown = l.app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
            QVERIFY(shown);
        } else {
            await(l.page->reloadInPlace());
        }
        QVERIFY(l.app.waitFor([&] { return !RecordPhotos::photoOf(address).image.isNull(); }));
        const qsizetype fetches = l.app.server().requestsTo(fetched).size();
        QVERIFY(fetches > failedFetches);
        await(shown->reloadInPlace());
        l.app.settle();
        QVERIFY(!RecordPhotos::photoOf(address).image.isNull());
        QCOMPARE(l.app.server().requestsTo(fetched).size(), fetches);
    }

    // A title or text the card cuts holds its whole in a tooltip where it
    // is cut; a whole one has none.
    void cutWordsWholeInATooltip_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const BusinessKind kind : BusinessKinds::all())
            for (const int width : {1400, 420})
                QTest::addRow("%s %d", qPrintable(Notes::desk(kind).listScreen), width) << kind << width;
    }
    void cutWordsWholeInATooltip()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        const Notes::Desk &desk = Notes::desk(kind);
        const QString longTitle = QString("Quarterly inventory count of the reference section and the periodicals room, "
                                          "with the missing volumes listed shelf by shelf for the new volunteers")
                                  + " end";
        const QString longText = QString("Start at the north wall. ").repeated(20) + "Last shelf.";
        const QJsonArray notes{QJsonObject{{"id", 1}, {desk.titleKey, longTitle}, {"content", longText}},
                               QJsonObject{{"id", 2}, {desk.titleKey, "Rota"}, {"content", "Short."}}};
        List l(kind, notesAnswer(notes));
        l.app.resize({width, 820});
        l.app.settle();
        NoteCardGrid *grid = l.page->grid();
        const auto tipAt = [&](int row, const QString &startsWith) {
            const QModelIndex index = l.page->model()->index(row);
            QStyleOptionViewItem option;
            option.initFrom(grid->viewport());
            option.font = grid->font();
            option.rect = grid->visualRect(index);
            DrawnPlacesDevice device(option.rect.right() + 10, option.rect.bottom() + 10);
            {
                QPainter painter(&device);
                grid->itemDelegate()->paint(&painter, option, index);
            }
            for (const auto &[text, at] : device.engine.texts)
                if (text.startsWith(startsWith)) {
                    const QPoint pos = at.center().toPoint();
                    QToolTip::hideText();
                    if (!l.app.waitFor([] { return !QToolTip::isVisible(); }))
                        return QString("a tooltip stays");
                    QHelpEvent help(QEvent::ToolTip, pos, grid->viewport()->mapToGlobal(pos));
                    QApplication::sendEvent(grid->viewport(), &help);
                    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
                }
            return QString("not drawn: ") + startsWith;
        };
        QCOMPARE(tipAt(0, "Quarterly"), longTitle);
        if (desk.showsContent)
            QCOMPARE(tipAt(0, "Start at"), longText);
        QCOMPARE(tipAt(1, "Rota"), QString());
        if (desk.showsContent)
            QCOMPARE(tipAt(1, "Short."), QString());
        QToolTip::hideText();
    }

    // The library's and the hotel's Delete closes the question and deletes
    // with nothing over the page: the other cards stay usable meanwhile, a
    // second press on the same card asks and sends nothing, and a delete
    // that gets no answer says so in the end, its note kept.
    void deleteLeavesTheGridFree_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("said");
        QTest::newRow("library") << BusinessKind::Library << true << QString();
        QTest::newRow("library, no answer") << BusinessKind::Library << false << "Connection timeout. Please try again.";
        QTest::newRow("hotel") << BusinessKind::Hotel << true << QString();
        QTest::newRow("hotel, no answer") << BusinessKind::Hotel << false << "Error deleting note: the request timed out";
    }
    void deleteLeavesTheGridFree()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, answered);
        QFETCH(QString, said);
        const QString title = Notes::desk(kind).titleKey;
        List l(kind, notesAnswer({QJsonObject{{"id", 7}, {title, "Seven"}}, QJsonObject{{"id", 8}, {title, "Eight"}}}));
        const CallShape remove = NotesCalls::of(kind).remove;
        ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true,"permanent_delete_date":"2027-01-31 14:45:11"})");
        reply.held = answered;
        reply.silent = !answered;
        l.app.server().on(kind == BusinessKind::Library ? "DELETE" : "POST", remove.path, reply);
        l.app.server().clearRequests();
        const auto deletes = [&] { return l.app.server().requestsTo(remove.path).size(); };
        NoteCardGrid *grid = l.page->grid();
        QVERIFY(l.askDeleteFirst());
        l.app.click("deleteNote");
        QVERIFY(l.app.waitFor([&] { return deletes() == 1; }));
        l.app.settle();
        // Nothing over the page while it runs.
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());
        QCOMPARE(l.app.find("deletingNote"), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (Popup *popup : l.page->window()->findChildren<Popup *>())
            QVERIFY2(!popup->isVisible(), qPrintable(popup->objectName()));
        // The same card again: nothing asked, nothing sent.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(l.page->model()->index(0), "delete"));
        l.app.settle();
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());
        QCOMPARE(deletes(), 1);
        // Another card: its question comes.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(l.page->model()->index(1), "delete"));
        l.app.settle();
        const QList<GlassDialog *> asked = GlassDialog::openOn(l.page);
        QCOMPARE(asked.size(), 1);
        l.app.click(noteButtonSaying(asked.first(), "Cancel"));
        l.app.settle();
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());
        QCOMPARE(deletes(), 1);
        if (answered) {
            QVERIFY(l.app.server().release(remove.path));
            QVERIFY(l.app.waitFor([&] { return l.app.find<GlassDialog>("noteDeleted") != nullptr; }));
            QCOMPARE(l.titles(), QStringList{"Eight"});
            return;
        }
        l.app.advance(remove.timeoutMs + 1000);
        QVERIFY(l.app.waitFor([&] { return l.app.snacks().count(said) == 1; }));
        VERIFY_SNACK_SEEN(l.app, said);
        QCOMPARE(l.app.find("noteDeleted"), nullptr);
        QCOMPARE(l.titles(), (QStringList{"Seven", "Eight"}));
        QVERIFY(!l.page->isDeleting(l.page->model()->recordAt(0)));
    }

    // While a note's delete runs its bin is painted off (faded), the other
    // cards' bins red as ever; when it ends without deleting, it is red again.
    void binDrawnOffWhileItsDeleteRuns_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (const BusinessKind kind : BusinessKinds::all())
            QTest::newRow(qPrintable(Notes::desk(kind).listScreen)) << kind;
    }
    void binDrawnOffWhileItsDeleteRuns()
    {
        QFETCH(BusinessKind, kind);
        const QString title = Notes::desk(kind).titleKey;
        List l(kind, notesAnswer({QJsonObject{{"id", 7}, {title, "Seven"}}, QJsonObject{{"id", 8}, {title, "Eight"}}}));
        const CallShape remove = NotesCalls::of(kind).remove;
        ScriptedServer::Reply refused = ScriptedServer::json(500, R"({"success":false})");
        refused.held = true;
        l.app.server().on(kind == BusinessKind::Library ? "DELETE" : "POST", remove.path, refused);
        l.app.server().clearRequests();
        NoteCardGrid *grid = l.page->grid();
        // A point of a card's bin clear of its white mark, as painted.
        const auto binAt = [&](int row) {
            const QModelIndex index = l.page->model()->index(row);
            const QRectF card = grid->delegate()->cardRect(QRectF(grid->visualRect(index)));
            const QRectF bin = grid->delegate()->deleteRect(card, l.page->model()->recordAt(row));
            return grid->viewport()->grab().toImage().pixelColor(QPointF(bin.left() + 4, bin.center().y()).toPoint());
        };
        const QColor red = binAt(0);
        QVERIFY2(NotesLooks::near(red, Tokens::error, 30), qPrintable(red.name()));
        QVERIFY(l.askDeleteFirst());
        l.app.click("deleteNote");
        QVERIFY(l.app.waitFor([&] { return l.app.server().requestsTo(remove.path).size() == 1; }));
        l.app.settle();
        const QColor off = binAt(0);
        QVERIFY2(!NotesLooks::near(off, Tokens::error, 30) && qGray(off.rgb()) > qGray(red.rgb()) + 40, qPrintable(off.name()));
        QVERIFY2(NotesLooks::near(binAt(1), Tokens::error, 30), qPrintable(binAt(1).name()));
        QVERIFY(l.app.server().release(remove.path));
        QVERIFY(l.app.waitFor([&] { return !l.page->isDeleting(l.page->model()->recordAt(0)); }));
        l.app.settle();
        QCOMPARE(l.titles(), (QStringList{"Seven", "Eight"}));
        QVERIFY2(NotesLooks::near(binAt(0), Tokens::error, 30), qPrintable(binAt(0).name()));
    }

    // A note without a usable id offers no delete and sends none; a usable
    // one is deleted once, with its own id, and leaves the list.
    void deleteOnlyByUsableIdAndOnce()
    {
        const QJsonArray notes{QJsonObject{{"id", "abc"}, {"title", "No id"}},
                               QJsonObject{{"id", "7"}, {"title", "Seven"}, {"content", "x"}}};
        List l(BusinessKind::Hotel, notesAnswer(notes));
        const QString path = List::listPath(BusinessKind::Hotel);
        NoteCardGrid *grid = l.page->grid();
        QVERIFY(grid);
        QCOMPARE(grid->partCentre(l.page->model()->index(0), "delete"), QPoint());
        l.page->askDelete(notes[0].toObject());
        l.app.settle();
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());

        ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"permanent_delete_date":"2027-01-31 14:45:11"})");
        held.held = true;
        l.app.server().on("POST", path, held);
        l.app.server().clearRequests();
        const QModelIndex seven = l.page->model()->index(1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(seven, "delete"));
        l.app.settle();
        l.app.click("deleteNote");
        QVERIFY(l.app.waitFor([&] { return l.app.server().requestsTo(path).size() == 1; }));
        // While it runs, a second press on the card asks nothing and sends nothing.
        QVERIFY(l.page->isDeleting(notes[1].toObject()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->partCentre(seven, "delete"));
        QCOMPARE(l.app.find<QPushButton>("deleteNote"), nullptr);
        QCOMPARE(l.app.server().requestsTo(path).size(), 1);
        QCOMPARE(l.app.server().requestsTo(path).first().json(),
                 (QJsonObject{{"note_id", "7"}, {"user_id", "42"}, {"action", "delete_note"}}));
        QVERIFY(l.app.server().release(path));
        QVERIFY(l.app.waitFor([&] { return l.titles() == QStringList{"No id"}; }));
        // The note: an info mark at its title, the restore box with its
        // mark, OK across; only OK closes it.
        auto *note = l.app.find<GlassDialog>("noteDeleted");
        QVERIFY(note);
        VERIFY_SEEN(note->findChild<QWidget *>("glassDialogTitleIcon"));
        VERIFY_TEXT_SEEN(note, "Note Deleted");
        VERIFY_TEXT_SEEN(note, "The hotel note has been moved to the Recycle Bin.");
        for (QLabel *label : note->findChildren<QLabel *>())
            QVERIFY2(!label->text().contains("2027"), qPrintable(label->text())); // its own words alone
        auto *ok = note->findChild<QPushButton *>("successOk");
        VERIFY_SEEN(ok);
        QVERIFY(ok->width() > note->card()->width() * 3 / 4);
        QTest::mouseClick(note, Qt::LeftButton, {}, QPoint(4, 4));
        l.app.settle();
        QVERIFY(l.app.find("noteDeleted"));
        l.app.click(ok);
        l.app.settle();
        QVERIFY(GlassDialog::openOn(l.page).isEmpty());
    }
};

// On the stand-in: a note's file opens only for its own account.
class NotesOnStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The library's notes hub has the notes search its tips point to:
    // under the welcome panel, above the cards, a clear cross while it
    // holds text; the gym's hub has none.
    void libraryHubHasTheNotesSearch_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("library") << BusinessKind::Library;
        QTest::newRow("gym") << BusinessKind::Gym;
    }
    void libraryHubHasTheNotesSearch()
    {
        QFETCH(BusinessKind, kind);
        {
            AppHarness app({1280, 800}, AppHarness::Backend::StandIn);
            app.signIn(kind);
            auto *hub = app.open<RecordHubScreen>(Notes::desk(kind).hubScreen, kind);
            QVERIFY(hub);
            QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
            auto *field = hub->findChild<SearchField *>("notesSearch");
            if (kind == BusinessKind::Gym) {
                QVERIFY(!field);
                return;
            }
            QVERIFY(field);
            VERIFY_SEEN(field);
            QCOMPARE(field->placeholderText(), QString("Search notes..."));
            QWidget *welcome = hub->findChild<QWidget *>("welcomePanel");
            QVERIFY(welcome && !hub->cards().isEmpty());
            const auto top = [hub](QWidget *w) { return w->mapTo(hub, QPoint(0, 0)).y(); };
            QVERIFY(top(welcome) + welcome->height() <= top(field));
            QVERIFY(top(field) + field->height() <= top(hub->cards().first()));
            QVERIFY(!field->clearAction()->isVisible());
            QTest::keyClicks(field, "Minutes");
            QVERIFY(app.waitFor([&] { return field->query() == "Minutes"; }));
            QVERIFY(field->clearAction()->isVisible());
            field->clearAction()->trigger();
            QVERIFY(field->text().isEmpty());
            QCOMPARE(hub->cards().size(), 2); // nothing on the hub narrowed
        }
    }

    // The gym's notes hub at its widths: one to three columns (both bounds
    // strict), every card 0.85 wide to high with 16 between them, its
    // picture 120 and title 20 (80 and 18 below 500), the gradient pill
    // "Go to " and the title's first word.
    void gymHubCardsAtTheirWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("compact");
        QTest::newRow("1201") << 1201 << 3 << false;
        QTest::newRow("1200") << 1200 << 2 << false;
        QTest::newRow("901") << 901 << 2 << false;
        QTest::newRow("900") << 900 << 1 << false;
        QTest::newRow("500") << 500 << 1 << false;
        QTest::newRow("499") << 499 << 1 << true;
    }
    void gymHubCardsAtTheirWidths()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(bool, compact);
        AppHarness app({width, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        auto *hub = app.open<RecordHubScreen>("GymNotesInfoScreen", BusinessKind::Gym);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        QCOMPARE(hub->columns(), columns);
        QCOMPARE(hub->compactCards(), compact);
        const QList<QWidget *> cards = hub->cards();
        QCOMPARE(cards.size(), 2);
        for (QWidget *card : cards) {
            const double ratio = double(card->width()) / card->height();
            QVERIFY2(qAbs(ratio - 0.85) < 0.01, qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
        }
        if (columns > 1)
            QCOMPARE(cards[1]->geometry().left() - cards[0]->geometry().right() - 1, 16);
        else
            QCOMPARE(cards[1]->geometry().top() - cards[0]->geometry().bottom() - 1, 16);
        const QStringList pills{"Go to Save", "Go to View"};
        for (int i = 0; i < cards.size(); ++i) {
            auto *picture = cards[i]->findChild<QWidget *>("hubCardPicture");
            auto *title = cards[i]->findChild<QLabel *>("hubCardTitle");
            auto *pill = cards[i]->findChild<QLabel *>("hubCardPill");
            QVERIFY(picture && title && pill);
            QCOMPARE(picture->size(), compact ? QSize(80, 80) : QSize(120, 120));
            QCOMPARE(title->font().pixelSize(), compact ? 18 : 20);
            QCOMPARE(pill->text(), pills[i]);
            QCOMPARE(pill->font().pixelSize(), compact ? 12 : 14);
        }
        VERIFY_SEEN(cards.first()->findChild<QLabel *>("hubCardPill"));
    }

    // The library's notes hub on its glass page: three glows, the frosted
    // welcome with its waving hand, the cards side by side once 600 is left
    // to them (the page keeps 16 on each side), each frosted on a 72 tile of
    // its own accent, and the tips with a mark of their own on each line.
    // A window short enough for the scroll bar leaves the cards its width less.
    // The library's list leaves by its back arrow for a fresh notes hub in
    // its place, whatever page it was opened from; the hotel's returns to
    // the page below.
    void listBackArrow_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("freshHub");
        QTest::addColumn<QString>("from"); // a page that is not the notes hub
        QTest::newRow("library") << BusinessKind::Library << true << "InventoryInfoScreen";
        QTest::newRow("hotel") << BusinessKind::Hotel << false << "SalesInfoScreen";
    }
    void listBackArrow()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, freshHub);
        QFETCH(QString, from);
        AppHarness app({1000, 820}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        QWidget *below = app.open(from, kind);
        QVERIFY(below);
        auto *list = app.open<NotesPage>(Notes::desk(kind).listScreen, kind);
        QVERIFY(list);
        app.settle();
        QCOMPARE(app.nav().depth(), 2);
        QPointer<NotesPage> gone(list);
        QTest::mouseClick(list->frame()->header()->backButton(), Qt::LeftButton);
        app.settle();
        QVERIFY(!gone || !app.nav().pages().contains(gone.data()));
        QCOMPARE(app.nav().depth(), 2 - (freshHub ? 0 : 1));
        QCOMPARE(app.nav().pages().first(), below);
        if (freshHub) {
            auto *hub = qobject_cast<RecordHubScreen *>(app.top());
            QVERIFY(hub);
            QCOMPARE(hub->setup().screenName, QString("NotesInfoScreen"));
        } else {
            QCOMPARE(app.top(), below);
        }
    }

    void libraryHubOnGlass_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::newRow("1366") << 1366 << 900 << 2;
        QTest::newRow("632") << 632 << 1200 << 2;
        QTest::newRow("631") << 631 << 1200 << 1;
        QTest::newRow("632 with the bar") << 632 << 560 << 2;
        QTest::newRow("700 with the bar") << 700 << 560 << 2;
    }
    void libraryHubOnGlass()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        AppHarness app({width, height}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        auto *hub = app.open<RecordHubScreen>("NotesInfoScreen", BusinessKind::Library);
        QVERIFY(hub);
        QVERIFY(app.waitFor([&] { return !hub->isLoading(); }));
        app.settle();
        const RecordHubSetup &setup = hub->setup();
        QCOMPARE(setup.glassGlows, (QList<QColor>{QColor(0x38, 0xAE, 0xCC, 64), QColor(0x05, 0xC7, 0x93, 43),
                                                  QColor(0x3B, 0x82, 0xF6, 38)}));
        VERIFY_SEEN(hub->findChild<QWidget *>("hubWelcomeTile"));
        QCOMPARE(hub->columns(), columns);
        const QList<QWidget *> cards = hub->cards();
        QCOMPARE(cards.size(), 2);
        // Decided on the width the cards have: 600 or more, side by side.
        QScrollArea *scroll = nullptr;
        for (QWidget *w = cards[0]; w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea *>(w);
        QVERIFY(scroll);
        // The scroll bar, where it shows, takes nothing from the count.
        const int room = cards[0]->parentWidget()->width() + scroll->maximumViewportSize().width() - scroll->viewport()->width();
        QVERIFY2((room >= 600) == (columns == 2), qPrintable(QString::number(room)));
        const QList<QColor> accents{QColor(0x4C, 0xAF, 0x50), QColor(0x21, 0x96, 0xF3)};
        for (int i = 0; i < cards.size(); ++i) {
            QVERIFY(qobject_cast<GlassCard *>(cards[i]));
            // At the top of the view, clear of the floating button.
            scroll->verticalScrollBar()->setValue(cards[i]->mapTo(scroll->widget(), QPoint(0, 0)).y());
            app.settle();
            VERIFY_SEEN(cards[i]);
            auto *picture = cards[i]->findChild<QWidget *>("hubCardPicture");
            QVERIFY(picture);
            QCOMPARE(picture->size(), QSize(72, 72));
            QCOMPARE(setup.cards[i].accent, accents[i]);
        }
        if (columns == 2) {
            QCOMPARE(cards[0]->geometry().top(), cards[1]->geometry().top());
            QCOMPARE(cards[1]->geometry().left() - cards[0]->geometry().right() - 1, 16);
        } else {
            QCOMPARE(cards[1]->geometry().top() - cards[0]->geometry().bottom() - 1, 16);
        }
        // The tips after the cards, on glass, four lines with four marks.
        auto *tips = hub->findChild<QWidget *>("hubTips");
        QVERIFY(qobject_cast<GlassCard *>(tips));
        QVERIFY(tips->mapTo(hub, QPoint(0, 0)).y() - 30 >= cards.last()->mapTo(hub, QPoint(0, cards.last()->height())).y());
        QCOMPARE(tips->findChild<QLabel *>("hubTipsTitle")->text(), QString("Quick Tips"));
        QStringList lines;
        QSet<int> marks;
        for (auto *line : tips->findChildren<QLabel *>("hubTip"))
            lines << line->text();
        for (auto *mark : tips->findChildren<QLabel *>("hubTipMark"))
            marks.insert(mark->property("markIcon").toInt());
        QCOMPARE(lines, (QStringList{"You can save text notes, images, and videos",
                                     "Edit or delete notes anytime from View Notes section",
                                     "Use the search bar above to find specific notes",
                                     "Your notes are securely stored in the cloud"}));
        QCOMPARE(marks.size(), 4);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum()); // clear of the floating button
        app.settle();
        VERIFY_SEEN(tips->findChildren<QLabel *>("hubTip").last());
    }

    void viewerRefusesAnotherAccountsFile()
    {
        AppHarness app({1000, 820}, AppHarness::Backend::StandIn);
        auto &backend = *app.standIn().backend;
        const qint64 other = app.standIn().addAccount("other@notes.test", "gym");
        const QString stored = tessa::backend::UploadedFiles::storeSeeded(backend.uploadsDir() + "/notes", pngBytes(), "png");
        QVERIFY(!stored.isEmpty());
        QVERIFY(backend.records().insert(other, tessa::backend::RecordShapes::note().kind,
                                         {{"title", "Theirs"}, {"content", ""}, {"file_path", "uploads/notes/" + stored},
                                          {"file_type", "image"}}));

        app.signIn(BusinessKind::Institute);
        auto *page = app.open<NotesPage>("ViewNotesScreen", BusinessKind::Institute);
        QVERIFY(page);
        app.settle();
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->emptyText(), QString("No institute notes found."));
        VERIFY_TEXT_SEEN(page, page->emptyText());

        const auto settled = [&] {
            auto *viewer = app.find<DocumentViewer>("documentViewer");
            return viewer && viewer->shown() != DocumentViewer::Shown::Loading;
        };
        DocumentViewer *viewer = page->openFile({{"id", 1}, {"topic", "Theirs"}, {"file_path", "uploads/notes/" + stored}});
        QVERIFY(viewer);
        QVERIFY(app.waitFor(settled));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QVERIFY(viewer->bytes().isEmpty());
    }

    // A note saved through the form lists, opens and deletes on the stand-in.
    void savedNoteOpensAndDeletes()
    {
        AppHarness app({1000, 820}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        auto *form = app.open<NoteEntryPage>("SaveNotesScreen", BusinessKind::Library);
        QVERIFY(form);
        typeInto(form->form(), "title", "Reading rules");
        QVERIFY(await(fileField(form)->take(writeFile(app.env.dir.filePath("rules.png"), pngBytes()))));
        app.click(form->submitButton());
        app.settle();
        VERIFY_SNACK_SEEN(app, "Notes saved successfully!");

        auto *page = app.open<NotesPage>("LibraryViewNoteScreen", BusinessKind::Library);
        app.settle();
        QCOMPARE(page->model()->rowCount(), 1);
        const QJsonObject note = page->model()->recordAt(0);
        DocumentViewer *viewer = page->openFile(note);
        QVERIFY(app.waitFor([&] { return viewer->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        viewer->finish();
        app.settle();

        page->askDelete(note);
        app.settle();
        app.click("deleteNote");
        app.settle();
        QCOMPARE(page->model()->rowCount(), 0);
        auto *done = app.find("noteDeleted");
        QVERIFY(done);
        // The restore date the answer gave is told, as a day.
        QString told;
        for (auto *label : done->findChildren<QLabel *>())
            told += label->text();
        QVERIFY2(told.contains("(until ") && !told.contains("30 days from now"), qPrintable(told));
    }
};

TESSA_TEST_MAIN(NoteForms)
TESSA_TEST_MAIN(NotesList)
TESSA_TEST_MAIN(NotesOnStandIn)
#include "test_notes.moc"
