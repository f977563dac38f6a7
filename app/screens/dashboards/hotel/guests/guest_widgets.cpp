#include "guest_widgets.h"

#include "core/clock.h"
#include "ui/eliding_label.h"
#include "ui/forms/form_page.h"
#include "ui/glass/glass_dialog.h"
#include "ui/navigator.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace GuestWidgets {

namespace H = Tokens::HotelGuests;


namespace {
QLabel *alertLabel(const QString &name, const QColor &color, const QColor &fill)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(label, QStringLiteral("noticeBox"));
    Theme::setRoleColors(label, fill, {}, color, color);
    Theme::setText(label, Tokens::Type::body, color);
    label->setMargin(10);
    label->hide();
    return label;
}

// Its words in the message's colour on a pale ground of it, rimmed in it,
// each message gone after 5 s.
PageBanner::Look alertLook()
{
    PageBanner::Look look = PageBanner::lasting(5000);
    look.solid = false;
    look.success = H::success;
    look.error = H::danger;
    return look;
}
} // namespace

Alerts::Alerts(QWidget *parent) : PageBanner(alertLook(), parent) { setObjectName(QStringLiteral("guestAlerts")); }

FormPageFrame *frame(QWidget *page, const QString &title, MaterialIcon icon, std::function<void()> firstShown)
{
    auto *f = FormPageFrame::fill(page, title, icon);
    f->setAccent(H::accent);
    QObject::connect(f, &FormPageFrame::backRequested, page, [page] {
        if (auto *nav = Navigator::of(page))
            nav->pop();
    });
    if (firstShown)
        QObject::connect(f, &FormPageFrame::firstShown, page, std::move(firstShown));
    return f;
}

QStackedWidget *loadingStack(const QString &words)
{
    auto *stack = new QStackedWidget;
    auto *loading = new QWidget;
    auto *l = new QVBoxLayout(loading);
    l->addStretch();
    l->addWidget(new Spinner(40), 0, Qt::AlignCenter);
    if (!words.isEmpty()) {
        auto *label = new QLabel(words);
        label->setAlignment(Qt::AlignCenter);
        Theme::setText(label, Tokens::Type::body, Tokens::mutedText);
        l->addWidget(label);
    }
    l->addStretch();
    stack->addWidget(loading);
    return stack;
}

QLabel *offlineWarning()
{
    auto *label = alertLabel(QStringLiteral("offlineWarning"), H::danger, H::dangerFill);
    label->setText(QStringLiteral("No internet connection. Form submission disabled."));
    return label;
}

void clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
}

QLabel *emptyState(const QString &name, const QString &text)
{
    auto *empty = new QLabel(text);
    empty->setObjectName(name);
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true); // a narrow window wraps the words, never scrolls them sideways
    Theme::setText(empty, Tokens::Type::body, Tokens::mutedText);
    return empty;
}

QPushButton *showMore(int left)
{
    auto *more = new QPushButton(QStringLiteral("Show more (%1 left)").arg(left));
    more->setObjectName(QStringLiteral("showMore"));
    Theme::setStyleRole(more, QStringLiteral("outlineButton"));
    more->setMinimumHeight(40);
    return more;
}

void paintButton(QWidget *button, const QColor &color)
{
    Theme::setStyleRole(button, QStringLiteral("promptFilled"));
    Theme::setRoleColors(button, color, color.darker(110), color, Tokens::white);
    button->setMinimumHeight(qMax(button->minimumHeight(), 38));
}

QCoro::Task<bool> confirm(QWidget *context, const QString &title, const QString &text, const QString &confirmText, bool danger)
{
    auto *content = new QLabel(text);
    content->setWordWrap(true);
    content->setTextFormat(Qt::PlainText);
    Theme::setText(content, Tokens::Type::body, Tokens::text);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("dialogCancel"));
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    auto *ok = new QPushButton(confirmText);
    ok->setObjectName(QStringLiteral("dialogConfirm"));
    paintButton(ok, danger ? H::danger : H::success);
    QObject::connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{cancel, ok};
    const std::optional<bool> answer = co_await showGlassDialog<bool>(context, title, content, actions);
    co_return answer.value_or(false);
}

QCoro::Task<> result(QWidget *context, const QString &message, bool success)
{
    auto *content = new QLabel(message);
    content->setWordWrap(true);
    content->setTextFormat(Qt::PlainText);
    Theme::setText(content, Tokens::Type::body, Tokens::text);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("dialogOk"));
    paintButton(ok, success ? H::success : H::danger);
    QObject::connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    const QList<QWidget *> actions{ok};
    const QString title = success ? QStringLiteral("Success") : QStringLiteral("Error");
    co_await showGlassDialog<bool>(context, title, content, actions);
}

QWidget *roomChips(const QStringList &rooms)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    for (const QString &room : rooms) {
        auto *chip = new QLabel(room);
        chip->setObjectName(QStringLiteral("roomChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(chip, QStringLiteral("softPill"));
        Theme::setRoleColors(chip, H::primary, {}, H::primary, Tokens::white);
        l->addWidget(chip);
    }
    l->addStretch();
    return w;
}

QWidget *detailRow(const QString &label, const QString &value, int labelWidth)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel(label);
    name->setFixedWidth(labelWidth);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Theme::setText(name, Tokens::Forms::fieldLabel, Tokens::Forms::label);
    // Words wrap; one unbroken piece (an e-mail, a number) keeps one line and
    // shows what fits, whole in its tooltip, rather than widening the card.
    const QString trimmed = value.trimmed();
    const bool unbroken = std::none_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isSpace(); });
    QLabel *text = unbroken ? new ElidingLabel(value) : new QLabel(value);
    text->setObjectName(QStringLiteral("detailValue"));
    text->setWordWrap(!unbroken);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::setText(text, Tokens::Type::body, Tokens::Forms::ink);
    l->addWidget(name);
    l->addWidget(text, 1);
    return w;
}

} // namespace GuestWidgets

#include "moc_guest_widgets.cpp"
