/*
 * Paints a receipt live on a form page, reads the business that issues it, and builds the frame
 * the preview stands in. Setting a document replaces the painter and asks the layout for a new
 * height; the resize that follows is what HoldUnderPreview turns into an equal scroll. load()
 * reads the cached record and requests the logo, and the two logo methods take the picture from
 * the same ImageStore, either as it stands or after a wait.
 */
#include "receipt_preview.h"

#include "core/clock.h"

#include "services/user_data_store.h"
#include "ui/navigator.h"
#include "ui/theme.h"
#include "ui/image_store.h"
#include "ui/image_viewer.h" // the logo control holds its viewer
#include "ui/shell/company_logo.h"
#include "ui/tokens.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

namespace {
constexpr int kPreviewPad = 20;
// The narrowest body the receipt is laid out for; the card goes as narrow
// as that, so a phone's width never scrolls sideways.
constexpr int kBodyFloor = 200;

// The preview grows and shrinks with the form's values (GST rows, the words
// line): the page scrolls by as much, so the fields under it, where the user
// is working, stay where they are.
class HoldUnderPreview : public QObject
{
public:
    // A child of the preview, so it goes when the preview goes; the scroll area has to live as
    // long.
    HoldUnderPreview(QWidget *preview, QScrollArea *scroll) : QObject(preview), m_scroll(scroll)
    {
        preview->installEventFilter(this);
        // The column grows after the preview: the place asked waits for the room.
        connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
            if (m_wanted >= 0)
                m_scroll->verticalScrollBar()->setValue(m_wanted);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            const QSize before = resize->oldSize(), now = resize->size();
            auto *preview = static_cast<QWidget *>(watched);
            // A height of 0 before means the first layout, and a changed width means the window
            // was resized: neither is the form's doing, so neither moves the page.
            if (before.height() > 0 && before.width() == now.width() && preview->isVisible() && workingUnder(preview)) {
                QScrollBar *bar = m_scroll->verticalScrollBar();
                // Adds to the place still asked for, if there is one, because the bar may have cut
                // it short. From 300, growth of 60 and then 20 asks for 360 and then 380, even if
                // the bar stopped at 340 in between.
                m_wanted = qMax(0, (m_wanted >= 0 ? m_wanted : bar->value()) + now.height() - before.height());
                bar->setValue(m_wanted);
                // Left set, it would pull the page back here at each later change of the bar's
                // range.
                QTimer::singleShot(0, this, [this] { m_wanted = -1; });
            }
        }
        return false;
    }

private:
    // Whether the user is in a field under the preview (a change of its own
    // making, say a logo arriving, leaves the page as it is).
    bool workingUnder(QWidget *preview) const
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *column = m_scroll->widget();
        // mapTo() needs the column to be an ancestor of the focused widget, so isAncestorOf() has
        // to be tested first.
        return focus && column && column->isAncestorOf(focus) && !preview->isAncestorOf(focus) && focus != preview
            && focus->mapTo(column, QPoint()).y() >= preview->geometry().bottom();
    }

    QScrollArea *m_scroll;
    int m_wanted = -1; // the place asked, until the events of the change are done
};
} // namespace

// The painter is built from m_document, so m_document must stay declared before m_painter.
ReceiptPreview::ReceiptPreview(QWidget *parent) : QWidget(parent), m_painter(std::make_unique<ReceiptPainter>(m_document))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumWidth(kBodyFloor + 2 * kPreviewPad);
}

ReceiptPreview::~ReceiptPreview() = default;

void ReceiptPreview::setDocument(const ReceiptDocument &document)
{
    m_document = document;
    // A painter is made per document. updateGeometry() then has the layout ask heightForWidth()
    // again, and update() repaints when the height comes out the same.
    m_painter = std::make_unique<ReceiptPainter>(m_document);
    updateGeometry();
    update();
}

// A widget 640 wide gives a body of 600; one 210 wide gives the floor, 200, not 170.
qreal ReceiptPreview::bodyWidth() const { return qMax(kBodyFloor, width() - 2 * kPreviewPad); }

int ReceiptPreview::heightForWidth(int width) const
{
    auto *self = const_cast<ReceiptPreview *>(this);
    // Must measure at the width paintEvent() draws at, or the card would end above or below its
    // text: both take off two pads and stop at the same floor.
    return qCeil(m_painter->bodyHeight(self, qMax(kBodyFloor, width - 2 * kPreviewPad))) + 2 * kPreviewPad;
}

QSize ReceiptPreview::sizeHint() const { return {600, heightForWidth(600)}; }

void ReceiptPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), Tokens::Radius::medium, Tokens::Radius::medium);
    p.fillPath(card, Tokens::card);
    p.setPen(QPen(Tokens::border, 1));
    p.drawPath(card);
    m_painter->paintBody(p, kPreviewPad, kPreviewPad, bodyWidth());
}

namespace ReceiptAccount {

ReceiptBusiness Loaded::withLogo() const
{
    ReceiptBusiness b = business;
    if (!logoPath.isEmpty()) {
        const ImageStore::Source source(LogoRules::logoAddress(logoPath));
        const ImageStore &store = ImageStore::instance();
        b.logo = store.image(source);
        const ImageStore::State state = store.state(source);
        b.logoFailed = state == ImageStore::State::Failed;
        // A loading picture whose progress is not known is passed on as -1.
        if (state == ImageStore::State::Loading)
            b.logoLoading = store.progress(source).value_or(-1);
    }
    return b;
}

// The business and the e-mail come by value: a reference could dangle once the coroutine is
// suspended.
QCoro::Task<ReceiptBusiness> withLogoFetched(ReceiptBusiness business, QString sessionEmail, qint64 limitMs)
{
    if (!business.logo.isNull())
        co_return business;
    const Loaded loaded = load(sessionEmail, 1);
    if (loaded.logoPath.isEmpty())
        co_return business;
    const ImageStore::Source source(LogoRules::logoAddress(loaded.logoPath));
    ImageStore &store = ImageStore::instance();
    store.request(source);
    // Looks every 100 ms, so the default limit allows 100 rounds. A state other than Loading, a
    // failure included, ends the wait at once.
    for (qint64 waited = 0; store.state(source) == ImageStore::State::Loading && waited < limitMs; waited += 100)
        co_await Timing::sleep(100);
    business.logo = store.image(source);
    co_return business;
}

Loaded load(const QString &sessionEmail, int sessionTemplate)
{
    Loaded out;
    ReceiptBusiness &b = out.business;
    if (const std::optional<UserData> data = UserDataStore::instance().getUserData()) {
        // The record reads a missing company name as this placeholder.
        b.name = data->companyName == UserData().companyName ? QString() : data->companyName;
        b.address = data->address;
        b.pincode = data->pincode;
        b.phone = data->phoneNumber;
        b.email = data->email.isEmpty() ? sessionEmail : data->email;
        b.gstNumber = data->gstNumber;
        b.templateId = ReceiptTemplates::valid(int(data->selectedTemplate));
        out.logoPath = data->companyImagePath;
    } else {
        b.email = sessionEmail;
        b.templateId = ReceiptTemplates::valid(sessionTemplate);
    }
    if (!out.logoPath.isEmpty())
        ImageStore::instance().request(ImageStore::Source(LogoRules::logoAddress(out.logoPath)));
    return out;
}

} // namespace ReceiptAccount

ReceiptFormFrame::ReceiptFormFrame(QWidget *page, const QString &title, MaterialIcon icon, const QString &heading)
{
    m_frame = FormPageFrame::fill(page, title, icon);
    QObject::connect(m_frame, &FormPageFrame::backRequested, page, [page] {
        if (auto *nav = Navigator::of(page))
            nav->pop();
    });
    m_stack = new QStackedWidget;
    auto *loading = new QLabel(QStringLiteral("Loading..."));
    loading->setAlignment(Qt::AlignCenter);
    Theme::setText(loading, Tokens::Type::body, Tokens::mutedText);
    m_stack->addWidget(loading);
    m_column = ScrollingColumn::make(960);
    m_preview = new ReceiptPreview;
    m_column.layout->addWidget(m_preview);
    // Not kept in a member, since the preview owns it.
    new HoldUnderPreview(m_preview, m_column.scroll);
    auto *label = new QLabel(heading);
    Theme::setText(label, Tokens::Type::titleSmall, Tokens::text);
    m_column.layout->addWidget(label);
}

void ReceiptFormFrame::finish()
{
    // Adding a second page does not turn a stack to it: the loading line stays current until the
    // stack is switched to the column.
    m_stack->addWidget(m_column.scroll);
    m_frame->setBody(m_stack);
}

#include "moc_receipt_preview.cpp"
