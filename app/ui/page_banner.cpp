#include "page_banner.h"

#include "core/clock.h"
#include "ui/theme.h"

#include <QPointer>
#include <QVBoxLayout>

PageBanner::PageBanner(qint64 hideAfterMs, QWidget *parent) : QLabel(parent), m_hideAfterMs(hideAfterMs)
{
    setObjectName(QStringLiteral("pageBanner"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setContentsMargins(14, 10, 14, 10);
    Theme::setStyleRole(this, QStringLiteral("softPill"));
    hide();
}

std::function<std::function<void(bool, const QString &)>(QVBoxLayout *)> PageBanner::inColumn(qint64 hideAfterMs)
{
    return [hideAfterMs](QVBoxLayout *column) -> std::function<void(bool, const QString &)> {
        auto *banner = new PageBanner(hideAfterMs);
        column->addWidget(banner);
        return [banner](bool error, const QString &text) {
            if (error)
                banner->showError(text);
            else
                banner->showSuccess(text);
        };
    };
}

void PageBanner::showSuccess(const QString &text) { showMessage(text, Tokens::HotelRooms::bannerSuccess, false); }
void PageBanner::showError(const QString &text)
{
    showMessage(text, m_errorColor.isValid() ? m_errorColor : Tokens::HotelRooms::bannerError, true);
}

void PageBanner::showMessage(const QString &text, const QColor &color, bool error)
{
    m_error = error;
    Theme::setRoleColors(this, color, {}, {}, Qt::white);
    setText(text);
    show();
    const quint64 serial = ++m_serial;
    QPointer<PageBanner> self(this);
    Timing::singleShot(m_hideAfterMs, this, [self, serial] {
        if (self && self->m_serial == serial)
            self->hide();
    });
}

#include "moc_page_banner.cpp"
