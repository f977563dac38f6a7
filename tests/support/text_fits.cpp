#include "text_fits.h"

#include "ui/drawn_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

namespace {

// The widgets' own style options and size hints, which Qt keeps protected:
// reached as pointers to the widgets' own members (no downcast).
struct PushPeek : QPushButton
{
    using QPushButton::initStyleOption;
};
struct CheckPeek : QCheckBox
{
    using QCheckBox::initStyleOption;
};
struct RadioPeek : QRadioButton
{
    using QRadioButton::initStyleOption;
};
struct ComboPeek : QComboBox
{
    using QComboBox::initStyleOption;
};
struct LinePeek : QLineEdit
{
    using QLineEdit::initStyleOption;
};
struct TabPeek : QTabBar
{
    using QTabBar::tabSizeHint;
};

QString where(const QWidget *w)
{
    for (const QWidget *up = w->parentWidget(); up; up = up->parentWidget())
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            return QStringLiteral(" (under %1)").arg(up->objectName());
    return {};
}

QString line(const QWidget *w, const QString &text, QSize needed, QSize box)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QStringLiteral("%1 %2 \"%3\": %4x%5 needed in %6x%7%8")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), shown)
        .arg(needed.width())
        .arg(needed.height())
        .arg(box.width())
        .arg(box.height())
        .arg(where(w));
}

bool exceeds(QSize needed, QSize box) { return needed.width() > box.width() || needed.height() > box.height(); }

// What of the widget its parents let show, in its own coordinates: up to
// the viewport of a scroll area (scrolled out of view is not cut) or the window.
QRect shownPart(const QWidget *w)
{
    QRect shown = w->rect();
    for (const QWidget *child = w; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()); scroll && scroll->viewport() == parent)
            break;
        shown &= QRect(w->mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return shown;
}

// A text that fits its box can still stick out of a parent narrower than
// the widget (a centred label loses both ends).
void checkShown(const QWidget *w, const QString &text, QSize needed, const QRect &box, Qt::Alignment align, QStringList &out)
{
    const QRect at = QStyle::alignedRect(w->layoutDirection(), align, needed.boundedTo(box.size()), box);
    const QRect shown = shownPart(w);
    if (!shown.contains(at))
        out << line(w, text, needed, shown.intersected(at).size()) + QStringLiteral(" [outside its parent]");
}

// QLabel's own text rectangle: its contents less its margin and indent.
QRect labelBox(const QLabel *label)
{
    const int margin = label->margin();
    QRect box = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + indent);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - indent);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + indent);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - indent);
    }
    return box;
}

bool rich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QSize labelNeeds(const QLabel *label, const QRect &box)
{
    if (rich(label) || label->textFormat() == Qt::MarkdownText) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        if (label->textFormat() == Qt::MarkdownText)
            doc.setMarkdown(label->text());
        else
            doc.setHtml(label->text());
        if (label->wordWrap())
            doc.setTextWidth(box.width());
        // A wrapped document is as wide as it was told; its longest
        // unbreakable line is its ideal width.
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    // Measured from the top in a box as wide as the label's (a centred line
    // in a tall box would sit at a fraction and round a pixel taller).
    const int flags = int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // In whole pixels, as QLabel sizes itself.
    return label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, label->text()).size();
}

void checkLabel(const QLabel *label, QStringList &out)
{
    if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie())
        return;
    if (TextFits::elidedWithTooltip(label->text(), label->toolTip()))
        return;
    const QRect box = labelBox(label);
    const QSize needed = labelNeeds(label, box);
    if (exceeds(needed, box.size()))
        out << line(label, label->text(), needed, box.size());
    else
        checkShown(label, label->text(), needed, box, label->alignment(), out);
}

// The text of a push button less its icon and menu arrow, measured against
// the style's contents rectangle (the sheet's border and padding taken off).
void checkPushButton(const QPushButton *button, QStringList &out)
{
    QStyleOptionButton opt;
    (button->*(&PushPeek::initStyleOption))(&opt);
    QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    if (!opt.icon.isNull())
        box.setWidth(box.width() - opt.iconSize.width() - 4);
    if (button->menu())
        box.setWidth(box.width() - button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, button));
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (exceeds(needed, box.size()))
        out << line(button, button->text(), needed, box.size());
    else
        checkShown(button, button->text(), needed, box, Qt::AlignCenter, out);
}

template<typename Peek, typename Button>
void checkIndicatorButton(const Button *button, QStyle::SubElement contents, QStringList &out)
{
    QStyleOptionButton opt;
    (button->*(&Peek::initStyleOption))(&opt);
    QRect box = button->style()->subElementRect(contents, &opt, button);
    if (!opt.icon.isNull())
        box.setLeft(box.left() + opt.iconSize.width() + 4);
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (exceeds(needed, box.size()))
        out << line(button, button->text(), needed, box.size());
}

// A tool button sizes itself by its text and the style's margins; the kit's
// own buttons draw their words themselves and say in their minimum size
// what the words need at the least (they may shrink or wrap down to it).
// One given less than that cuts its words.
void checkSizedButton(const QAbstractButton *button, QStringList &out)
{
    auto *tool = qobject_cast<const QToolButton *>(button);
    if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return;
    const QSize hint = tool ? button->sizeHint() : button->minimumSizeHint();
    if (hint.width() > button->width() && !button->toolTip().contains(button->text()))
        out << line(button, button->text(), hint, button->size());
}

void checkButton(const QAbstractButton *button, QStringList &out)
{
    if (button->text().isEmpty())
        return;
    if (auto *push = qobject_cast<const QPushButton *>(button))
        checkPushButton(push, out);
    else if (auto *check = qobject_cast<const QCheckBox *>(button))
        checkIndicatorButton<CheckPeek>(check, QStyle::SE_CheckBoxContents, out);
    else if (auto *radio = qobject_cast<const QRadioButton *>(button))
        checkIndicatorButton<RadioPeek>(radio, QStyle::SE_RadioButtonContents, out);
    else
        checkSizedButton(button, out);
}

void checkTabs(const QTabBar *bar, QStringList &out)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
            continue;
        const QSize hint = (bar->*(&TabPeek::tabSizeHint))(i);
        const QSize box = bar->tabRect(i).size();
        const bool horizontal = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth
                                || bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
        const bool short_ = horizontal ? box.width() < hint.width() : box.height() < hint.height();
        if (short_ && !(bar->elideMode() != Qt::ElideNone && bar->tabToolTip(i).contains(bar->tabText(i))))
            out << line(bar, bar->tabText(i), hint, box);
    }
}

void checkHeader(const QHeaderView *header, QStringList &out)
{
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        const QString text = model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int hint = header->sectionSizeHint(i);
        const int size = header->sectionSize(i);
        if (size < hint && !model->headerData(i, header->orientation(), Qt::ToolTipRole).toString().contains(text)) {
            const bool horizontal = header->orientation() == Qt::Horizontal;
            out << line(header, text, horizontal ? QSize(hint, header->height()) : QSize(header->width(), hint),
                        horizontal ? QSize(size, header->height()) : QSize(header->width(), size));
        }
    }
}

void checkCombo(const QComboBox *combo, QStringList &out)
{
    if (combo->isEditable() || combo->currentText().isEmpty())
        return; // an editable one's line edit is checked as one
    QStyleOptionComboBox opt;
    (combo->*(&ComboPeek::initStyleOption))(&opt);
    // As the style draws the label: the edit field less a pixel each side.
    QRect box = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo).adjusted(1, 0, -1, 0);
    if (!opt.currentIcon.isNull())
        box.setLeft(box.left() + opt.iconSize.width() + 4);
    const QSize needed = combo->fontMetrics().size(0, opt.currentText);
    if (exceeds(needed, box.size()) && !TextFits::elidedWithTooltip(QStringLiteral("\u2026"), combo->toolTip()))
        out << line(combo, opt.currentText, needed, box.size());
}

// A line edit's line as it paints it: the style's contents less the text
// margins, the actions beside the text and two pixels each side; the
// placeholder must fit it (QLineEdit cuts it with an ellipsis and no
// tooltip), and any line must be as tall as the font.
void checkLineEdit(const QLineEdit *edit, QStringList &out)
{
    QStyleOptionFrame opt;
    (edit->*(&LinePeek::initStyleOption))(&opt);
    QRect box = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    for (const QWidget *side : edit->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!side->isVisible() || !qobject_cast<const QToolButton *>(side))
            continue;
        if (side->geometry().center().x() < edit->width() / 2)
            box.setLeft(qMax(box.left(), side->geometry().right() + 1));
        else
            box.setRight(qMin(box.right(), side->geometry().left() - 1));
    }
    box.adjust(2, 0, -2, 0);
    const QFontMetrics fm = edit->fontMetrics();
    const bool placeholder = edit->text().isEmpty() && !edit->placeholderText().isEmpty();
    const QString text = placeholder ? edit->placeholderText() : edit->text();
    if (text.isEmpty())
        return;
    const QSize needed(placeholder ? fm.horizontalAdvance(text) : 0, fm.height());
    // The line edit draws a long placeholder with an ellipsis itself.
    const bool tipped = placeholder && edit->toolTip().contains(text);
    if (exceeds(needed, box.size()) && !(tipped && needed.height() <= box.height()))
        out << line(edit, text, needed, box.size());
}

void checkMenu(const QMenu *menu, QStringList &out)
{
    // A menu asks the width of its longest entry; one kept narrower cuts it.
    const QSize hint = menu->sizeHint();
    if (hint.width() > menu->width())
        out << line(menu, menu->title(), hint, menu->size());
}

// A widget that paints its own words and says what it drew: the whole text
// in its box, and inside what its parents let show.
bool checkDrawn(const QWidget *w, QStringList &out)
{
    const QList<DrawnTexts::Text> drawn = DrawnTexts::of(w);
    for (const DrawnTexts::Text &t : drawn) {
        if (t.text.isEmpty() || TextFits::elidedWithTooltip(t.text, w->toolTip()))
            continue;
        if (exceeds(t.needed, t.box.size()))
            out << line(w, t.text, t.needed, t.box.size());
        else
            checkShown(w, t.text, t.needed, t.box, Qt::AlignLeft | Qt::AlignVCenter, out);
    }
    return !drawn.isEmpty();
}

void checkOne(const QWidget *w, QStringList &out)
{
    if (checkDrawn(w, out))
        return;
    if (auto *label = qobject_cast<const QLabel *>(w))
        checkLabel(label, out);
    else if (auto *button = qobject_cast<const QAbstractButton *>(w))
        checkButton(button, out);
    else if (auto *bar = qobject_cast<const QTabBar *>(w))
        checkTabs(bar, out);
    else if (auto *header = qobject_cast<const QHeaderView *>(w))
        checkHeader(header, out);
    else if (auto *combo = qobject_cast<const QComboBox *>(w))
        checkCombo(combo, out);
    else if (auto *edit = qobject_cast<const QLineEdit *>(w))
        checkLineEdit(edit, out);
    else if (auto *menu = qobject_cast<const QMenu *>(w))
        checkMenu(menu, out);
}

} // namespace

namespace TextFits {

bool elidedWithTooltip(const QString &shown, const QString &toolTip)
{
    const QChar ellipsis(0x2026);
    if (!shown.contains(ellipsis) || toolTip.isEmpty())
        return false;
    qsizetype from = 0;
    for (const QString &piece : shown.split(ellipsis, Qt::SkipEmptyParts)) {
        const qsizetype at = toolTip.indexOf(piece, from);
        if (at < 0)
            return false;
        from = at + piece.size();
    }
    return true;
}

QStringList cut(const QWidget *root)
{
    QStringList out;
    if (!root || !root->isVisible())
        return out;
    checkOne(root, out);
    for (const QWidget *w : root->findChildren<QWidget *>())
        if (w->isVisible())
            checkOne(w, out);
    return out;
}

QStringList linesOf(const QLabel *label)
{
    const QString text = label->text();
    const QRect box = labelBox(label);
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).replace(QChar(0x00A0), QLatin1Char(' ')).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace TextFits
