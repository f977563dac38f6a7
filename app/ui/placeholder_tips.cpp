/*
 * Gives line edits their placeholder as a tooltip while it is too wide to be read in full. One
 * filter on the application sees the events that may change the room or the font and passes
 * visible line edits to fit(), which compares the text's width with lineRoom().
 */
#include "placeholder_tips.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

// The line's style option, which QLineEdit keeps protected: reached as a
// pointer to QLineEdit's own member, so no object is taken for what it is not.
struct LineOption : QLineEdit
{
    using QLineEdit::initStyleOption;
};

void fit(QLineEdit *edit)
{
    const QString placeholder = edit->placeholderText();
    // The property remembers the tooltip set here. A tooltip that differs from it came from
    // elsewhere and is kept; one that matches may be replaced, or emptied once the placeholder
    // fits.
    const QString given = edit->property("placeholderTip").toString();
    if (!edit->toolTip().isEmpty() && edit->toolTip() != given)
        return; // the screen's own
    const bool cut = !placeholder.isEmpty() && edit->fontMetrics().horizontalAdvance(placeholder) > PlaceholderTips::lineRoom(edit);
    const QString tip = cut ? placeholder : QString();
    if (tip != given || edit->toolTip() != tip) {
        edit->setProperty("placeholderTip", tip);
        edit->setToolTip(tip);
    }
}

class Tips : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Resize && type != QEvent::Show && type != QEvent::FontChange && type != QEvent::StyleChange
            && type != QEvent::LayoutRequest)
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && edit->isVisible())
            fit(edit);
        // The event is only watched, so it goes on to its widget.
        return false;
    }
};

} // namespace

void PlaceholderTips::install(QApplication &app)
{
    const QString name = QStringLiteral("placeholderTips");
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    // The application owns the filter, and the name given to it is what the check above finds on a
    // later call.
    auto *tips = new Tips(&app);
    tips->setObjectName(name);
    app.installEventFilter(tips);
}

int PlaceholderTips::lineRoom(const QLineEdit *edit)
{
    QStyleOptionFrame opt;
    (edit->*(&LineOption::initStyleOption))(&opt);
    QRect box = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    for (const QWidget *side : edit->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (!side->isVisible())
            continue;
        // A button in the left half pushes the left edge in, one in the right half the right edge.
        // With a box from 2 to 197 and a button starting at 176, the right edge becomes 175, the
        // width 174 and the result 170.
        if (side->geometry().center().x() < edit->width() / 2)
            box.setLeft(qMax(box.left(), side->geometry().right() + 1));
        else
            box.setRight(qMin(box.right(), side->geometry().left() - 1));
    }
    return box.width() - 4;
}
