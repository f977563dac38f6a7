/*
 * Builds the pieces the invoice pages are put together from: cards, captions, rows, status pills,
 * buttons and the business header. The functions make their widgets afresh and hand back the
 * outermost one without a parent, so it belongs to the caller until a layout or parent takes it.
 * card() goes through plainCard(), and statusPill() takes its colour from statusColor(), so a
 * change to the inner function shows in both. No state is kept here between calls. The loaded
 * header goes on working after it is returned: its logo follows the image store, and its two
 * halves move with the width.
 */
#include "invoice_widgets.h"

#include "ui/glass/glass_button.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"
#include "ui/glass/glass_style.h"
#include "ui/eliding_label.h"
#include "ui/image_store.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "screens/invoices/invoices_look.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace InvoiceWidgets {

namespace T = Tokens::Invoices;

namespace {

// The title block beside the business lines while these keep `leadRoom`
// for their words, else under them at the right: a narrow window never
// scrolls the form sideways.
class BesideOrUnder : public QWidget
{
public:
    // The layout makes both widgets children of this one; m_trail is kept only to ask for its
    // width later.
    BesideOrUnder(QWidget *lead, QWidget *trail, int leadRoom) : m_trail(trail), m_leadRoom(leadRoom)
    {
        m_box = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(14);
        m_box->addWidget(lead, 1);
        // The right alignment holds in both directions: it is what keeps the trail at the right
        // edge when the box turns top to bottom.
        m_box->addWidget(trail, 0, Qt::AlignRight | Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // With a lead room of 278, the spacing of 14 and a trail asking for 150, the limit is 442:
        // at 442 the two stand side by side, at 441 the trail goes under.
        const bool beside = event->size().width() >= m_leadRoom + m_box->spacing() + m_trail->sizeHint().width();
        const auto direction = beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (m_box->direction() != direction)
            m_box->setDirection(direction);
    }

private:
    QBoxLayout *m_box = nullptr;
    QWidget *m_trail = nullptr;
    // The width in pixels the lead must keep for the two to stand side by side.
    int m_leadRoom = 0;
};

} // namespace

QList<QColor> backgroundSpots() { return {T::blobLavender, T::blobPink, T::blobCyan}; }

// The layout centres a widget that may not grow to its cell's width, so the maximum is all the
// centring needs: in a holder 1200 wide the content gets 900, with 150 free at each side. AlignTop
// leaves the content at the height it asks for; no alignment lets it grow to the holder's.
QWidget *centred(QWidget *content, bool fill)
{
    auto *holder = new QWidget;
    auto *h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    content->setMaximumWidth(900);
    h->addWidget(content, 1, fill ? Qt::Alignment() : Qt::AlignTop);
    return holder;
}

// card() ends here too, so the radius and blur set below hold for both kinds of card.
QWidget *plainCard(QWidget *content, int padding)
{
    GlassCard::Params p;
    p.child = content;
    p.padding = {padding, padding, padding, padding};
    p.radius = 22;
    p.blur = 18;
    p.fullWidth = true;
    return new GlassCard(p);
}

QWidget *card(const QString &title, MaterialIcon icon, QWidget *content)
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    auto *head = new QHBoxLayout;
    GlassIconBadge::Params b;
    b.icon = icon;
    b.colors = {T::indigo, T::violet};
    b.size = 32;
    b.iconSize = 18;
    head->addWidget(new GlassIconBadge(b));
    auto *t = new QLabel(title);
    Theme::setText(t, Tokens::Type::bodyLarge, T::ink);
    head->addWidget(t, 1);
    v->addLayout(head);
    v->addWidget(content);
    return plainCard(box);
}

QLabel *caption(const QString &text)
{
    auto *l = new QLabel(text);
    Theme::setText(l, Tokens::Type::caption, Tokens::mutedText);
    return l;
}

QWidget *divider()
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("divider"));
    line->setFixedHeight(1);
    // A plain widget paints a sheet's background only when asked to, and the
    // popups' sheets would otherwise leave it see-through.
    line->setAttribute(Qt::WA_StyledBackground);
    // QColor::name() writes #rrggbb, so an alpha given to the colour would not reach the sheet.
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(Tokens::divider.name()));
    return line;
}

// The look and `bold` choose the styles together: in Details a plain value is 14 px semi-bold and
// a bold one 16 px black, while the label changes only its weight. An invalid colour, the default,
// sets the value in ink.
QWidget *summaryRow(const QString &label, const QString &value, bool bold, const QColor &color, RowLook look)
{
    const bool details = look == RowLook::Details;
    const Tokens::TextStyle labelStyle = details ? Tokens::TextStyle{Tokens::Type::bodySmall.px, bold ? QFont::Bold : QFont::Medium}
                                         : bold  ? Tokens::Type::label
                                                 : Tokens::Type::bodySmall;
    const QColor labelInk = bold && !details ? T::ink : Tokens::mutedText;
    const Tokens::TextStyle valueStyle = !details ? (bold ? Tokens::Type::bodyLarge : Tokens::Type::label)
                                         : bold   ? Tokens::TextStyle{16, QFont::Black}
                                                  : Tokens::TextStyle{14, QFont::DemiBold};
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 2, 0, 2);
    auto *l = new QLabel(label);
    l->setObjectName(QStringLiteral("label"));
    Theme::setText(l, labelStyle, labelInk);
    auto *v = new QLabel(value);
    v->setObjectName(QStringLiteral("value"));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value has all the width the label leaves and wraps inside it, so a long address makes
    // the row taller, not wider.
    v->setWordWrap(true);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::setText(v, valueStyle, color.isValid() ? color : T::ink);
    h->addWidget(l);
    h->addWidget(v, 1);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
}

QColor statusColor(Invoices::Status status, bool deep)
{
    // A status that is neither Paid nor Partial gets the unpaid colour.
    QColor c = status == Invoices::Status::Paid ? T::paid : status == Invoices::Status::Partial ? T::partial : T::unpaid;
    // Hue and saturation stay, only the lightness is capped. All three colours lie above the cap
    // (paid at about 0.39, partial 0.44, unpaid 0.60), so `deep` changes each of them.
    if (deep && c.lightnessF() > 0.38)
        c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), 0.38);
    return c;
}

GlassPill *statusPill(Invoices::Status status, bool deep)
{
    GlassPill::Params p;
    p.label = Invoices::statusWord(status);
    p.color = statusColor(status, deep);
    auto *pill = new GlassPill(p);
    pill->setObjectName(QStringLiteral("statusPill"));
    return pill;
}

GlassButton *gradientButton(const QString &label, MaterialIcon icon, const QList<QColor> &colors, bool expand)
{
    GlassButton::Params p;
    p.label = label;
    p.icon = icon;
    p.colors = colors;
    p.height = 46;
    p.fontSize = 15;
    p.expand = expand;
    return new GlassButton(p);
}

// `loading` is looked at first, then `info`; `error` is read only when there is no info, so an old
// error never shows beside details. The widget does not pass from one state to another by itself:
// when the state changes, the caller puts in a new one.
QWidget *businessHeader(bool loading, const std::optional<InstituteInfo> &info, const QString &error,
                        const std::function<void()> &retry)
{
    auto *box = new QWidget;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    if (loading) {
        auto *spinner = new GlassSpinner(28, 3, T::indigo);
        spinner->setObjectName(QStringLiteral("headerLoading"));
        v->addWidget(spinner, 0, Qt::AlignCenter);
        return box;
    }
    if (!info) {
        auto *row = new QHBoxLayout;
        auto *icon = new QLabel;
        icon->setPixmap(Icons::errorOutline.toIcon(Tokens::error, 22).pixmap(22, 22));
        auto *text = new QLabel(error.isEmpty() ? QStringLiteral("Institute details unavailable.") : error);
        text->setObjectName(QStringLiteral("headerError"));
        text->setWordWrap(true);
        auto *again = new QPushButton(QStringLiteral("Retry"));
        again->setObjectName(QStringLiteral("headerRetry"));
        Theme::setStyleRole(again, QStringLiteral("glassTextButton"));
        // The handler is copied into the connection, as the reference need not outlive this call.
        // It must hold a function, since calling an empty std::function throws.
        QObject::connect(again, &QPushButton::clicked, again, [retry] { retry(); });
        row->addWidget(icon);
        row->addWidget(text, 1);
        row->addWidget(again);
        v->addLayout(row);
        return box;
    }
    auto *lead = new QWidget;
    auto *row = new QHBoxLayout(lead);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("headerLogo"));
    logo->setFixedSize(64, 64);
    logo->setAlignment(Qt::AlignCenter);
    // The icon keeps the logo's place until the image is ready, and stays when there is no logo
    // address or the image never comes.
    logo->setPixmap(MaterialIcon(0xe80c).toIcon(T::indigo, 40).pixmap(40, 40));
    const QString url = info->logoUrl();
    if (!url.isEmpty()) {
        const ImageStore::Source source{QUrl(url), ImageStore::Access::Public, 128};
        QPointer<QLabel> target(logo);
        // Asks for the state of its own source each time it runs. The picture is scaled to cover
        // the square and cut from its top left: one of 200 × 100 becomes 128 × 64, and its left 64
        // are kept.
        const auto show = [target, source] {
            if (target && ImageStore::instance().state(source) == ImageStore::State::Ready)
                target->setPixmap(QPixmap::fromImage(ImageStore::instance().image(source))
                                      .scaled(64, 64, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                                      .copy(0, 0, 64, 64));
        };
        // Connected before the request, so a change signalled during it is caught; the direct call
        // afterwards covers an image the store already holds. With the logo as context the
        // connection ends with the label.
        QObject::connect(&ImageStore::instance(), &ImageStore::changed, logo, show);
        ImageStore::instance().request(source);
        show();
    }
    row->addWidget(logo, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Wrapped, and broken inside a word where it must (an e-mail address).
    auto *name = new BreakingLabel;
    name->setFullText(info->name);
    name->setObjectName(QStringLiteral("headerName"));
    Theme::setText(name, Tokens::Type::titleSmall, T::ink);
    lines->addWidget(name);
    // A field that is not filled in becomes an empty string, which the loop passes over, so
    // neither a gap nor a bare "Phone: " is left.
    const QStringList rest{info->fullAddress(), info->phone.isEmpty() ? QString() : QStringLiteral("Phone: ") + info->phone,
                           info->email.isEmpty() ? QString() : QStringLiteral("Email: ") + info->email,
                           info->gst.isEmpty() ? QString() : QStringLiteral("GSTIN: ") + info->gst};
    for (const QString &line : rest)
        if (!line.isEmpty()) {
            auto *l = new BreakingLabel;
            l->setFullText(line);
            Theme::setText(l, Tokens::Type::caption, Tokens::mutedText);
            lines->addWidget(l);
        }
    row->addLayout(lines, 1);
    auto *title = new QWidget;
    auto *right = new QVBoxLayout(title);
    right->setContentsMargins(0, 0, 0, 0);
    auto *word = new QLabel(QStringLiteral("INVOICE"));
    word->setObjectName(QStringLiteral("headerTitle"));
    Theme::setText(word, Tokens::Type::display, T::indigo);
    auto *note = new QLabel(QStringLiteral("Number auto-generated"));
    Theme::setText(note, Tokens::Type::small, Tokens::mutedText);
    right->addWidget(word, 0, Qt::AlignRight);
    right->addWidget(note, 0, Qt::AlignRight);
    right->addStretch(1);
    // The logo's 64, the row's spacing of 14 and 200 for the words; the first two must follow the
    // sizes set above.
    v->addWidget(new BesideOrUnder(lead, title, 64 + 14 + 200));
    // Blanks alone count as missing here, and either of the two missing is enough for the tip.
    if (info->address.trimmed().isEmpty() || info->phone.trimmed().isEmpty()) {
        auto *tip = new QLabel(QStringLiteral("Tip: add your address and phone in Edit Company Details so they appear on the invoice."));
        tip->setObjectName(QStringLiteral("headerTip"));
        tip->setWordWrap(true);
        Theme::setStyleRole(tip, QStringLiteral("invoiceNotice"));
        v->addWidget(tip);
    }
    return box;
}

} // namespace InvoiceWidgets
