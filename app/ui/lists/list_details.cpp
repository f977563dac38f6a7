#include "ui/lists/list_details.h"

#include "ui/popup/popup.h"

namespace ListDetails {

Popup *open(QWidget *page, const ListDetailsSetup &setup, const QJsonObject &record,
               const std::function<void(Popup *)> &extend)
{
    auto *popup = new Popup(page, setup.title);
    popup->setObjectName(setup.name);
    popup->setBadge(setup.badge);
    if (setup.widest > 0)
        popup->setLimits(setup.widest, setup.tallest > 0 ? setup.tallest : 0.85);
    if (setup.fill)
        popup->setFill(setup.fill->first, setup.fill->second);
    if (setup.layer)
        popup->setLayer(true);
    if (setup.headerClose) {
        QPushButton *cross = popup->addCloseButton();
        if (!setup.closeButton && !setup.closeName.isEmpty())
            cross->setObjectName(setup.closeName);
    }
    if (setup.rows)
        popup->addRows(setup.rows(record));
    // In a panel of a fixed share the rows stand at its top.
    if (setup.fill)
        popup->body()->addStretch(1);
    if (extend)
        extend(popup);
    for (const ListDetailsSetup::Action &action : setup.actions) {
        const auto run = action.run;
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
    if (setup.closeButton || !setup.headerClose) {
        QPushButton *close = popup->addButton(setup.close, {}, !setup.actions.isEmpty());
        if (!setup.closeName.isEmpty())
            close->setObjectName(setup.closeName);
    }
    popup->present();
    return popup;
}

} // namespace ListDetails
