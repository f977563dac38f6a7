/*
 * Builds the popup that shows one record, as a ListDetailsSetup describes it, and presents it. The
 * header and size limits are set first, then come the rows, whatever the caller's extend adds, the
 * action buttons and the close button. The rows are made from the record by setup.rows and shown
 * in one of three forms; rowsBox builds the one with a title of its own.
 */
#include "ui/lists/list_details.h"

#include "ui/popup/popup.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

QFrame *rowsBox(const ListDetailsSetup &setup, const QList<QPair<QString, QString>> &rows, const QColor &ink)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("detailsRowsBox"));
    box->setStyleSheet(QStringLiteral("QFrame#detailsRowsBox { background: #F8F9FA; border: 1px solid #E9ECEF; border-radius: 10px; }"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    auto *title = new QLabel(setup.rowsTitle);
    title->setObjectName(QStringLiteral("detailsRowsTitle"));
    Theme::setText(title, Tokens::Type::bodyLarge, ink);
    v->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // The labels' column as set, wider where a label needs it: a label
    // stands on one line and the values wrap.
    QList<QLabel *> labels;
    // The labels are measured first, in their final style, and given a width in a second loop, as
    // the widest is known only then. With a labelWidth of 100 and a label 118 wide, every label
    // gets 122.
    int column = setup.labelWidth;
    for (int i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].first + QLatin1Char(':'));
        Theme::setText(label, Tokens::Type::bodySmall, Tokens::textStrong);
        column = std::max(column, label->fontMetrics().horizontalAdvance(label->text()) + 4);
        labels.append(label);
    }
    for (int i = 0; i < rows.size(); ++i) {
        QLabel *label = labels[i];
        label->setFixedWidth(column);
        auto *value = new QLabel(rows[i].second);
        value->setObjectName(QStringLiteral("detailsValue"));
        value->setWordWrap(true);
        // Values are shown as written, so markup in a record appears as plain characters.
        value->setTextFormat(Qt::PlainText);
        // Matched against the label without the colon added above.
        const bool bold = rows[i].first == setup.boldRow;
        Theme::setText(value, bold ? Tokens::TextStyle{14, QFont::Bold} : Tokens::Type::bodySmall, Tokens::text);
        grid->addWidget(label, i, 0, Qt::AlignTop);
        grid->addWidget(value, i, 1);
    }
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
    return box;
}

} // namespace

namespace ListDetails {

Popup *open(QWidget *page, const ListDetailsSetup &setup, const QJsonObject &record,
               const std::function<void(Popup *)> &extend)
{
    auto *popup = new Popup(page, setup.title);
    popup->setObjectName(setup.name);
    popup->setBadge(setup.badge);
    if (setup.titleInk.isValid())
        popup->setTitleInk(setup.titleInk);
    // A tallest counts only together with a widest; left at zero, it becomes 0.85.
    if (setup.widest > 0)
        popup->setLimits(setup.widest, setup.tallest > 0 ? setup.tallest : 0.85);
    if (setup.fill)
        popup->setFill(setup.fill->first, setup.fill->second);
    if (setup.layer)
        popup->setLayer(true);
    if (setup.headerClose) {
        QPushButton *cross = popup->addCloseButton();
        // closeName goes to one button only: the cross when it stands alone, else the close button
        // at the end.
        if (!setup.closeButton && !setup.closeName.isEmpty())
            cross->setObjectName(setup.closeName);
    }
    if (setup.rule.isValid())
        popup->addTitleRule(setup.rule);
    // A rows title wins over tiles, and boldLabels counts only when neither is set.
    if (setup.rows && !setup.rowsTitle.isEmpty())
        popup->body()->addWidget(rowsBox(setup, setup.rows(record), setup.titleInk.isValid() ? setup.titleInk : Tokens::text));
    else if (setup.rows && setup.tiles)
        popup->addRowTiles(setup.rows(record), *setup.tiles);
    else if (setup.rows)
        popup->addRows(setup.rows(record), setup.boldLabels);
    // In a panel of a fixed share the rows stand at its top.
    if (setup.fill)
        popup->body()->addStretch(1);
    // Runs after the stretch, so in a filled panel what it appends to the body stands below that
    // stretch.
    if (extend)
        extend(popup);
    for (const ListDetailsSetup::Action &action : setup.actions) {
        const auto run = action.run;
        // The action and the record are captured by value, since the click comes after open has
        // returned. An action without a run is allowed and calls nothing.
        QPushButton *button = popup->addButton(
            action.text,
            [run, record] {
                if (run)
                    run(record);
            },
            false, !action.keepsOpen);
        if (!action.name.isEmpty())
            button->setObjectName(action.name);
        if (!action.icon.isNull())
            button->setIcon(Icons::icon(action.icon, button->palette().buttonText().color(), 18));
    }
    // Without a cross in the header this button is added even if closeButton is off, so the popup
    // has one or the other.
    if (setup.closeButton || !setup.headerClose) {
        QPushButton *close = popup->addButton(setup.close, {}, !setup.actions.isEmpty());
        if (!setup.closeName.isEmpty())
            close->setObjectName(setup.closeName);
    }
    popup->present();
    return popup;
}

} // namespace ListDetails
