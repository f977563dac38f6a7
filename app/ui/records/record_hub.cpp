#include "record_hub.h"

#include "ui/glass/glass_background.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"

#include "ui/card_delegate.h"
#include "ui/eliding_label.h"
#include "ui/image_store.h"
#include "ui/record_session.h"
#include "providers/user_data_provider.h"
#include "services/user_data_store.h"
#include "ui/navigator.h"
#include "ui/over_page_top.h"
#include "ui/image_viewer.h"
#include "ui/glass/glass_style.h"
#include "ui/shell/company_logo.h"
#include "ui/screen_catalogue.h"
#include "ui/icons.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/theme_looks.h"
#include "ui/tokens.h"
#include "core/clock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The card's picture: a catalogue image, public, from the image store,
// with a ring while it comes (filled as far as it has come where that is
// known). When it cannot be had: the card's own icon, in its accent colour
// on a light grey square (on a tint of the accent in the frosted look).
class CardImage : public QWidget
{
public:
    // Where `gradient` holds two colours, the square lies on their gradient
    // and a missing picture's mark is white on a light veil.
    CardImage(const QString &path, char16_t fallback, const QColor &accent, bool frosted, QWidget *parent, int side = 100,
              int radius = 14, QPair<QColor, QColor> gradient = {})
        : QWidget(parent), m_source(ImageStore::Source::servicePicture(path)), m_fallback(fallback), m_accent(accent),
          m_frosted(frosted), m_radius(radius), m_gradient(gradient)
    {
        setFixedSize(side, side);
        // A tile (its picture, or its icon or ring while it has none): cut at
        // the edge of a banner floating over it, its part below painted.
        cutAtEdge(this);
        // A card made anew asks again for a picture that failed before.
        ImageStore::instance().retry(m_source);
        connect(&ImageStore::instance(), &ImageStore::changed, this, [this](const QUrl &url) {
            if (url == m_source.url)
                update();
        });
        m_ring = new ProgressRing(26, frosted ? Tokens::Dashboard::teal : accent, this);
        m_ring->setObjectName(QStringLiteral("hubCardRing"));
        m_ring->setGeometry((width() - 26) / 2, (height() - 26) / 2, 26, 26);
        connect(&ImageStore::instance(), &ImageStore::progressed, this, [this](const QUrl &url, qint64 received, qint64 total) {
            if (url == m_source.url)
                m_ring->setProgress(total > 0 ? std::optional<qreal>(qreal(received) / total) : std::nullopt);
        });
    }

    // A picture that cannot be had: its square in `fill` (invalid: the
    // kit's), its mark `markSide` big.
    void setBroken(const QColor &fill, int markSide)
    {
        m_brokenFill = fill;
        m_markSide = markSide;
    }
    // The picture whole inside the square, centred, in place of cropped to fill it.
    void setFits(bool fits) { m_fits = fits; }

    // As high as `height` across the whole width it is given (a wide card's picture).
    void setWide(int height)
    {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The head of its card: only its top corners rounded, as the card's.
    void setCardHead(bool head) { m_head = head; }

protected:
    void resizeEvent(QResizeEvent *) override { m_ring->move((width() - m_ring->width()) / 2, (height() - m_ring->height()) / 2); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        if (m_head) {
            // Rounded as the card at its top, square where the words go on below.
            clip.addRoundedRect(QRectF(0, 0, width(), height() + m_radius), m_radius, m_radius);
            p.setClipRect(rect());
            p.setClipPath(clip, Qt::IntersectClip);
        } else {
            clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
            p.setClipPath(clip);
        }
        if (m_gradient.first.isValid()) {
            QLinearGradient g(QPointF(0, 0), QPointF(width(), height()));
            g.setColorAt(0, m_gradient.first);
            g.setColorAt(1, m_gradient.second);
            p.fillRect(rect(), g);
        }
        ImageStore &store = ImageStore::instance();
        const ImageStore::State state = store.request(m_source);
        QColor tint = m_accent;
        tint.setAlphaF(m_frosted ? 0.12 : 0.1);
        m_ring->setVisible(state == ImageStore::State::Loading || state == ImageStore::State::None);
        if (state == ImageStore::State::Ready) {
            CardDelegate::Picture style;
            style.shape = CardDelegate::Picture::Shape::Clip;
            if (m_frosted)
                p.fillRect(rect(), tint);
            const QImage image = store.image(m_source);
            QRectF area(rect());
            if (m_fits && !image.isNull()) {
                const QSizeF inside = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
                area = QRectF(area.center() - QPointF(inside.width(), inside.height()) / 2, inside);
            }
            CardDelegate::paintPicture(&p, area, image, style);
            return;
        }
        const bool failed = state == ImageStore::State::Failed;
        if (m_gradient.first.isValid()) {
            if (!failed)
                return;
            p.fillRect(rect(), Glass::withAlpha(Qt::white, 0.2));
            const int size = width() * 5 / 12; // 50 in 120, 25 in 60
            const int mark = width() <= 60 ? 30 : size;
            const QPixmap icon = Icons::pixmap(MaterialIcon(m_fallback ? m_fallback : char16_t(0xe8cc)), Qt::white, mark,
                                               devicePixelRatioF()); // shopping_cart
            p.drawPixmap(QPoint((width() - mark) / 2, (height() - mark) / 2), icon);
            return;
        }
        const QColor fill = m_frosted ? tint : failed && m_brokenFill.isValid() ? m_brokenFill : Tokens::Records::pictureFill;
        p.fillRect(rect(), fill);
        if (!failed)
            return;
        if (m_fallback) {
            const int size = m_frosted ? (width() <= 80 ? 40 : 44) : m_markSide;
            const QPixmap icon = Icons::pixmap(MaterialIcon(m_fallback), m_accent, size, devicePixelRatioF());
            p.drawPixmap(QPoint((width() - size) / 2, (height() - size) / 2), icon);
            return;
        }
        p.setPen(Tokens::Forms::quietIcon);
        QFont f = font();
        f.setPixelSize(40);
        p.setFont(f);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("+"));
    }

private:
    ImageStore::Source m_source;
    char16_t m_fallback;
    QColor m_accent;
    bool m_frosted;
    int m_radius;
    QPair<QColor, QColor> m_gradient;
    QColor m_brokenFill;
    int m_markSide = 40;
    bool m_fits = false;
    bool m_head = false;
    ProgressRing *m_ring = nullptr;
};

// A pill label on a gradient of two colours (part of its card, not a button).
class GradientPill : public QLabel
{
public:
    GradientPill(const QString &text, QColor from, QColor to, Tokens::TextStyle style, QWidget *parent)
        : QLabel(text, parent), m_from(std::move(from)), m_to(std::move(to))
    {
        setObjectName(QStringLiteral("hubCardPill"));
        Theme::setText(this, style, Qt::white);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(14, 5, 14, 5);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(QPointF(0, 0), QPointF(width(), 0));
        g.setColorAt(0, m_from);
        g.setColorAt(1, m_to);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.end();
        QLabel::paintEvent(event);
    }

private:
    QColor m_from;
    QColor m_to;
};

// A text of at most some lines, centred, the last line cut with an ellipsis.
class CentredLines : public QWidget, public WholeRows
{
public:
    // A banner floating over it hides the lines it reaches, each whole, and
    // leaves those below.
    int wholeRowBelow(int y) const override
    {
        const QFontMetrics metrics = fontMetrics();
        const int step = qMax(1, metrics.lineSpacing());
        const QStringList shown = lines(width());
        const int k = y / step;
        if (y <= 0 || y >= height() || k >= shown.size())
            return y;
        // Only a row through its words cuts a line (as painted, centred in its room).
        const int baseline = k * step + (step - metrics.height()) / 2 + metrics.ascent();
        const QRect ink = metrics.tightBoundingRect(shown.at(k)).translated(0, baseline);
        if (y <= ink.top() || y > ink.bottom() + 1)
            return y;
        return qMin(height(), (k + 1) * step);
    }
    CentredLines(const QString &text, const QFont &font, const QColor &color, int maxLines, QWidget *parent)
        : QWidget(parent), m_text(text), m_color(color), m_maxLines(maxLines)
    {
        setFont(font);
        setAccessibleName(text); // the whole text, however it is cut
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QString text() const { return m_text; }
    QStringList lines(int width) const { return CardDelegate::elidedLines(m_text, font(), qMax(20, width), m_maxLines); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return int(lines(width).size()) * fontMetrics().lineSpacing();
    }
    QSize sizeHint() const override { return {160, heightForWidth(160)}; }
    QSize minimumSizeHint() const override { return {40, fontMetrics().lineSpacing()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(m_color);
        const int step = fontMetrics().lineSpacing();
        int y = 0;
        for (const QString &line : lines(width())) {
            p.drawText(QRect(0, y, width(), step), Qt::AlignHCenter | Qt::AlignVCenter, line);
            y += step;
        }
    }

private:
    QString m_text;
    QColor m_color;
    int m_maxLines;
};

// A card's words in at most `most` lines (0: as many as they take), fewer
// where the card, as high as its cell, cannot hold them all: cut with an
// ellipsis then, whole in the tooltip.
class FittingLines : public ClampedLabel
{
public:
    FittingLines(const QString &text, int most, QWidget *parent)
        : ClampedLabel(text, most > 0 ? most : kAll, parent), m_most(most > 0 ? most : kAll), m_lines(m_most), m_shown(m_most)
    {
    }
    // The lines it takes in its text box at the width the label is given.
    int linesAt(int width) const { return int(linesOf(textWidth(width), m_lines).size()); }
    int most() const { return m_most; }
    // Measured with so many lines at most (`heightForWidth`), not yet shown so.
    void tryLines(int lines) { m_lines = qBound(1, lines, m_most); }
    // Shown with the lines last tried; laid out again only where they changed.
    void showTried()
    {
        if (m_lines == m_shown)
            return;
        m_shown = m_lines;
        fit();
        updateGeometry();
    }
    QString shownAt(int textWidth) const override
    {
        const QString most = ClampedLabel::shownAt(textWidth);
        if (m_lines == m_most)
            return most;
        const QStringList shown = linesOf(textWidth, m_lines);
        return shown == linesOf(textWidth, m_most) ? most : shown.join(QLatin1Char('\n'));
    }

private:
    static constexpr int kAll = 99;
    int textWidth(int width) const { return width - frame().left() - frame().right(); }
    QStringList linesOf(int textWidth, int lines) const { return ElidedLines::of(m_full, font(), qMax(20, textWidth), lines); }
    int m_most;
    int m_lines;
    int m_shown;
};

// A short text on a tinted, rounded panel with an icon before it (an
// empty text: lines of the caller's own, `addLine`).
class NotePanel : public QWidget
{
public:
    NotePanel(const QString &text, const QColor &fill, const QColor &ink, QWidget *parent,
              MaterialIcon mark = MaterialIcon(0xe88e)) // info
        : QWidget(parent), m_fill(fill)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        auto *icon = new QLabel(this);
        icon->setPixmap(Icons::pixmap(mark, ink, 22, devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignTop);
        m_lines = new QVBoxLayout;
        m_lines->setSpacing(6);
        row->addLayout(m_lines, 1);
        if (text.isEmpty())
            return;
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("hubFootNote"));
        label->setWordWrap(true);
        Theme::setText(label, Tokens::Type::bodySmall, ink);
        addLine(label);
    }
    void addLine(QWidget *line) { m_lines->addWidget(line); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    QColor m_fill;
    QVBoxLayout *m_lines = nullptr;
};

// A white rounded box (a section's card): a title, then lines each led by a
// mark (on the glass look: the box's content, framed by a glass card).
class TipsPanel : public QWidget
{
public:
    TipsPanel(const RecordHubSetup::Tips &tips, const QColor &titleInk, const QColor &iconInk, QWidget *parent) : QWidget(parent)
    {
        setObjectName(tips.glass ? QStringLiteral("hubTipsContent") : QStringLiteral("hubTips"));
        auto *v = new QVBoxLayout(this);
        if (tips.glass) {
            v->setContentsMargins(0, 0, 0, 0);
        } else {
            setAttribute(Qt::WA_StyledBackground);
            Theme::setStyleRole(this, QStringLiteral("sectionCard"));
            v->setContentsMargins(18, 16, 18, 16);
        }
        v->setSpacing(10);
        auto *title = new QLabel(tips.title, this);
        title->setObjectName(QStringLiteral("hubTipsTitle"));
        title->setWordWrap(true);
        Theme::setText(title, Tokens::Forms::sectionTitle, titleInk);
        const qreal dpr = devicePixelRatioF();
        if (tips.titleIcon) {
            auto *head = new QHBoxLayout;
            head->setSpacing(10);
            auto *mark = new QLabel(this);
            mark->setObjectName(QStringLiteral("hubTipsTitleMark"));
            mark->setPixmap(Icons::pixmap(MaterialIcon(tips.titleIcon), iconInk, 22, dpr));
            head->addWidget(mark);
            head->addWidget(title, 1);
            v->addLayout(head);
        } else {
            v->addWidget(title);
        }
        for (int i = 0; i < tips.lines.size(); ++i) {
            auto *line = new QLabel(tips.lines.at(i), this);
            line->setObjectName(QStringLiteral("hubTip"));
            line->setWordWrap(true);
            Theme::setText(line, Tokens::Type::bodySmall, Tokens::Forms::ink);
            if (!tips.lineMarks) {
                v->addWidget(line);
                continue;
            }
            const MaterialIcon icon(i < tips.icons.size() && tips.icons.at(i) != 0 ? tips.icons.at(i) : tips.icon);
            auto *row = new QHBoxLayout;
            row->setSpacing(10);
            auto *mark = new QLabel(this);
            mark->setObjectName(QStringLiteral("hubTipMark"));
            mark->setProperty("markColor", iconInk);
            mark->setProperty("markIcon", int(icon.code()));
            if (tips.tiledMarks) {
                const int side = 32;
                QPixmap tile(QSize(side, side) * dpr);
                tile.setDevicePixelRatio(dpr);
                tile.fill(Qt::transparent);
                QPainter p(&tile);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(Tokens::alpha(iconInk, 26));
                p.drawRoundedRect(QRectF(0, 0, side, side), 8, 8);
                p.drawPixmap(QPointF(7, 7), Icons::pixmap(icon, iconInk, 18, dpr));
                p.end();
                mark->setPixmap(tile);
            } else {
                mark->setPixmap(Icons::pixmap(icon, iconInk, 20, dpr));
            }
            row->addWidget(mark, 0, tips.tiledMarks ? Qt::AlignVCenter : Qt::AlignTop);
            row->addWidget(line, 1);
            v->addLayout(row);
        }
    }
};

// "Application Update Available!": the account record's word of a newer
// build, a close cross, and the way to App Update.
class UpdateNotice : public QWidget
{
public:
    QLabel *text = nullptr;
    QToolButton *close = nullptr;
    QPushButton *go = nullptr;

    explicit UpdateNotice(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("updateNotice"));
        setAttribute(Qt::WA_StyledBackground);
        Theme::setStyleRole(this, QStringLiteral("sectionCard"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(18, 14, 18, 18);
        v->setSpacing(12);
        auto *top = new QHBoxLayout;
        auto *title = new QLabel(QStringLiteral("Application Update Available!"), this);
        title->setObjectName(QStringLiteral("updateNoticeTitle"));
        title->setWordWrap(true);
        Theme::setText(title, Tokens::Forms::sectionTitle, Tokens::Forms::ink);
        top->addWidget(title, 1);
        close = new QToolButton(this);
        close->setObjectName(QStringLiteral("updateNoticeClose"));
        close->setToolTip(QStringLiteral("Close"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(Icons::icon(Icons::close, Tokens::Forms::secondary, 20));
        close->setIconSize(QSize(20, 20));
        top->addWidget(close, 0, Qt::AlignTop);
        v->addLayout(top);

        auto *box = new NotePanel(QString(), Tokens::alpha(Tokens::warning, 26), Tokens::warning, this,
                                  MaterialIcon(0xe62a)); // system_update
        box->setObjectName(QStringLiteral("updateNoticeBox"));
        auto *status = new QLabel(box);
        status->setObjectName(QStringLiteral("updateStatus"));
        status->setTextFormat(Qt::RichText);
        status->setText(QStringLiteral("Update Status: <b>Update Required</b>"));
        Theme::setText(status, Tokens::Type::label, Tokens::Forms::ink);
        box->addLine(status);
        text = new QLabel(box);
        text->setObjectName(QStringLiteral("updateNoticeText"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        Theme::setText(text, Tokens::Type::bodySmall, Tokens::Forms::secondary);
        box->addLine(text);
        v->addWidget(box);

        // The ampersand doubled: drawn, not taken for a shortcut's mark.
        go = new QPushButton(QStringLiteral("Go to Store & Update").replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        go->setObjectName(QStringLiteral("updateNoticeButton"));
        go->setProperty("kind", "primary");
        go->setIcon(Icons::icon(MaterialIcon(0xe2c4), Qt::white, 18)); // file_download
        go->setIconSize(QSize(18, 18));
        go->setMinimumHeight(44);
        go->setCursor(Qt::PointingHandCursor);
        v->addWidget(go);
    }
};

class HubCard : public QWidget
{
public:
    // `row`: the card as a row (the setup's `rowCardsBelow`).
    // `compact`: the setup's compact picture and words (`compactBelow`).
    HubCard(const RecordHubCard &info, const RecordHubSetup &setup, bool row, bool compact, std::function<void()> onTap,
            QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        const Tokens::Accent &accent = setup.accent;
        const RecordHubSetup::CardWords &words = compact ? setup.compactWords : setup.cardWords;
        setObjectName("hubCard");
        setAttribute(Qt::WA_StyledBackground);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setProperty("cardKey", info.route.isEmpty() ? info.screen : info.route);
        setProperty("rowCard", row);
        Theme::setStyleRole(this, QStringLiteral("hubCard"));
        const QColor mark = info.accent.isValid() ? info.accent : words.mark.isValid() ? words.mark : accent.strong;
        const QPair<QColor, QColor> gradient =
            setup.gradientPicture ? QPair<QColor, QColor>(accent.strong, accent.second) : QPair<QColor, QColor>();
        setProperty("compactCard", compact);
        const int side = row ? 60 : compact ? setup.compactPictureSide : setup.pictureSide;
        // A picture heading the card takes the card's own corners.
        const int radius = !row && setup.widePictureHeight > 0 ? 18 : setup.gradientPicture ? (row ? 12 : 20) : 14;
        auto *picture = new CardImage(info.picture, info.fallbackIcon, mark, false, this, side, radius, gradient);
        picture->setObjectName(QStringLiteral("hubCardPicture"));
        picture->setBroken(setup.brokenFill, setup.brokenMarkSide);
        picture->setFits(setup.picturesFit);
        const bool wide = !row && setup.widePictureHeight > 0;
        if (wide) {
            picture->setWide(setup.widePictureHeight);
            picture->setCardHead(true);
            m_head = picture;
        }
        const Qt::Alignment align = row ? Qt::AlignLeft : Qt::AlignHCenter;
        // A column card's words give up lines, the lowest first, where its
        // cell is too low for them all: never drawn over its picture.
        QLabel *title = row ? new QLabel(info.title, this) : fitting(new FittingLines(info.title, setup.titleLines, this));
        title->setObjectName(QStringLiteral("hubCardTitle"));
        title->setWordWrap(true);
        title->setAlignment(align);
        title->setMaximumHeight(row ? 44 : 48);
        Theme::setText(title, row ? Tokens::TextStyle{16, QFont::Bold} : words.titleStyle,
                       words.title.isValid() ? words.title : accent.deep);
        QLabel *subtitle = !row ? fitting(new FittingLines(info.subtitle, setup.lineLines > 0 ? setup.lineLines : 2, this))
                           : setup.lineLines > 0 ? new ClampedLabel(info.subtitle, setup.lineLines, this)
                                                 : new QLabel(info.subtitle, this);
        subtitle->setObjectName(QStringLiteral("hubCardLine"));
        subtitle->setWordWrap(true);
        subtitle->setAlignment(align);
        subtitle->setMaximumHeight(row ? 36 : 40);
        Theme::setText(subtitle, row ? Tokens::TextStyle{13, QFont::Normal} : words.lineStyle,
                       words.line.isValid() ? words.line : Tokens::Forms::secondary);
        QLabel *go = nullptr;
        if (!setup.cardPill.isEmpty()) {
            // Part of the card: the whole card is the tap target.
            // "%first": the card title's first word ("Go to Save").
            QString said = setup.cardPill;
            said.replace(QLatin1String("%first"), info.title.section(QLatin1Char(' '), 0, 0));
            if (setup.gradientPill) {
                go = new GradientPill(said, accent.strong, accent.second,
                                      row ? Tokens::TextStyle{11, QFont::Medium}
                                          : words.pillStyle.value_or(Tokens::TextStyle{13, QFont::DemiBold}),
                                      this);
            } else {
                go = new QLabel(said + QStringLiteral("  →"), this);
                go->setObjectName(QStringLiteral("hubCardPill"));
                Theme::setStyleRole(go, QStringLiteral("softPill"));
                Theme::setRoleColors(go, accent.strong, {}, {}, Qt::white);
                Theme::setText(go, Tokens::Type::label, Qt::white);
            }
        }
        if (row) {
            auto *h = new QHBoxLayout(this);
            h->setContentsMargins(16, 16, 16, 16);
            h->setSpacing(14);
            h->addWidget(picture, 0, Qt::AlignVCenter);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(4);
            texts->addStretch(1);
            texts->addWidget(title);
            texts->addWidget(subtitle);
            if (go) {
                texts->addSpacing(4);
                texts->addWidget(go, 0, Qt::AlignLeft);
            }
            texts->addStretch(1);
            h->addLayout(texts, 1);
            auto *arrow = new QLabel(this);
            arrow->setObjectName(QStringLiteral("hubCardArrow"));
            arrow->setPixmap(Icons::pixmap(MaterialIcon(0xe5e1), Tokens::Forms::quietIcon, 16, devicePixelRatioF())); // arrow_forward_ios
            h->addWidget(arrow, 0, Qt::AlignVCenter);
            return;
        }
        auto *v = new QVBoxLayout(this);
        m_column = v;
        v->setContentsMargins(16, 20, 16, 16);
        v->setSpacing(setup.cardSpacing);
        // Centred from top to bottom: the card's height comes from its
        // ratio, and what its words leave is shared above and below them.
        // A picture across the card heads it, what is left under the words.
        if (wide) {
            // Across the card's whole width at its top, out of the column's
            // margins: the column keeps its room.
            v->setContentsMargins(16, 0, 16, 16);
            v->addSpacing(setup.widePictureHeight);
        } else {
            v->addStretch(1);
            v->addWidget(picture, 0, Qt::AlignHCenter);
        }
        v->addSpacing(4);
        v->addWidget(title);
        v->addWidget(subtitle);
        if (!info.description.isEmpty()) {
            QLabel *more = fitting(new FittingLines(info.description, setup.descriptionLines, this));
            more->setObjectName(QStringLiteral("hubCardDescription"));
            more->setWordWrap(true);
            more->setAlignment(Qt::AlignHCenter);
            Theme::setText(more, Tokens::Type::caption, words.description.isValid() ? words.description : Tokens::mutedText);
            v->addWidget(more);
        }
        if (go)
            v->addWidget(go, 0, Qt::AlignHCenter);
        v->addStretch(1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_head)
            m_head->setGeometry(0, 0, width(), m_head->height());
        fitWords();
    }

private:
    FittingLines *fitting(FittingLines *words)
    {
        m_words.append(words);
        return words;
    }
    // Each of the words at its most lines, then a line less for the lowest
    // that has more than one, until the column is no higher than the card;
    // tried first and shown once, so a card laid out again as it was stays so.
    void fitWords()
    {
        if (!m_column || m_words.isEmpty())
            return;
        const QMargins margins = m_column->contentsMargins();
        const int wordsWidth = width() - margins.left() - margins.right();
        const auto wordsHeight = [&] {
            int sum = 0;
            for (const FittingLines *words : std::as_const(m_words))
                sum += words->heightForWidth(wordsWidth);
            return sum;
        };
        const int besides = m_column->heightForWidth(width()) - wordsHeight();
        for (FittingLines *words : std::as_const(m_words))
            words->tryLines(words->most());
        for (qsizetype i = m_words.size() - 1; i >= 0 && besides + wordsHeight() > height();) {
            const int lines = m_words.at(i)->linesAt(wordsWidth);
            if (lines > 1)
                m_words.at(i)->tryLines(lines - 1);
            else
                --i;
        }
        for (FittingLines *words : std::as_const(m_words))
            words->showTried();
    }
    std::function<void()> m_onTap;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_head = nullptr; // a picture heading the card, placed by hand
    QList<FittingLines *> m_words; // top to bottom
};

// A hub card of frosted glass: the picture on its accent's tint, the title
// (two lines at most) and the description (three), an outward arrow in a
// small circle at its upper right; the whole card is one tap target.
class FrostedHubCard : public GlassCard, public WholeRows
{
public:
    // A banner floating over the card covers its corner badge whole or leaves it whole.
    int wholeRowBelow(int y) const override
    {
        const QRect badge = badgeRect().toAlignedRect();
        return m_glow <= 0 && y > badge.top() && y <= badge.bottom() ? badge.bottom() + 1 : y;
    }
    // Over the badge's own columns only: the picture beside it, below the
    // banner, stays in sight.
    QList<QRect> wholeRowsBelow(int y) const override
    {
        const int end = wholeRowBelow(y);
        if (end <= y)
            return {};
        const QRect badge = badgeRect().toAlignedRect();
        return {QRect(badge.left(), y, badge.width(), end - y)};
    }
    FrostedHubCard(const RecordHubCard &info, const QColor &accent, int pictureSide, bool pictureFits,
                   const RecordHubSetup::FrostedWords &words, std::function<void()> onTap, QWidget *parent)
        : GlassCard(look(words), parent), m_accent(accent), m_glow(words.glow), m_onTap(std::move(onTap))
    {
        setObjectName("hubCard");
        setCursor(Qt::PointingHandCursor);
        setProperty("cardKey", info.route.isEmpty() ? info.screen : info.route);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *content = new QWidget(this);
        auto *v = new QVBoxLayout(content);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        v->addStretch(1);
        auto *picture = new CardImage(info.picture, info.fallbackIcon, accent, true, content, pictureSide);
        picture->setObjectName(QStringLiteral("hubCardPicture"));
        picture->setFits(pictureFits);
        v->addWidget(picture, 0, Qt::AlignHCenter);
        v->addSpacing(4);
        auto *title = new CentredLines(info.title, Glass::font(words.titleSize, QFont::Bold), Glass::ink, words.titleLines, content);
        title->setObjectName(QStringLiteral("hubCardTitle"));
        auto *line = new CentredLines(info.subtitle, Glass::font(words.lineSize), Tokens::Dashboard::muted, words.lineLines, content);
        line->setObjectName(QStringLiteral("hubCardLine"));
        v->addWidget(title);
        v->addWidget(line);
        v->addStretch(1);
        setChild(content);
    }
    QColor accent() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        GlassCard::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_glow > 0) {
            // The accent fading out from the upper right corner, inside the card.
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), params().radius, params().radius);
            p.setClipPath(shape);
            const QPointF corner(width(), 0);
            QRadialGradient glow(corner, m_glow / 2.0);
            glow.setColorAt(0, Glass::withAlpha(m_accent, 0.22));
            glow.setColorAt(1, Glass::withAlpha(m_accent, 0.0));
            p.fillRect(QRectF(corner - QPointF(m_glow / 2.0, m_glow / 2.0), QSizeF(m_glow, m_glow)), glow);
            return;
        }
        const QRectF badge = badgeRect();
        QColor fill = m_accent;
        fill.setAlphaF(0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(badge);
        const QPixmap arrow = Icons::pixmap(MaterialIcon(0xf1e1), m_accent, 16, devicePixelRatioF()); // north_east
        p.drawPixmap(QPointF(badge.center().x() - 8, badge.center().y() - 8), arrow);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    QRectF badgeRect() const { return QRectF(width() - 14 - 30, 14, 30, 30); }
    static Params look(const RecordHubSetup::FrostedWords &words)
    {
        Params p;
        p.padding = words.padding;
        p.radius = words.radius;
        p.blur = 18;
        p.fullWidth = true;
        p.colors = {Glass::withAlpha(Qt::white, 0.82), Glass::withAlpha(Qt::white, 0.50)};
        return p;
    }
    QColor m_accent;
    int m_glow;
    std::function<void()> m_onTap;
};

// The greeting, the user's name and the hub's line on the gradient panel.
QWidget *welcomePanel(const QString &greeting, const QString &text, QLabel **name, QWidget *parent)
{
    auto *welcome = new QWidget(parent);
    welcome->setObjectName("welcomePanel");
    welcome->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(welcome, QStringLiteral("welcomePanel"));
    auto *w = new QVBoxLayout(welcome);
    w->setContentsMargins(22, 20, 22, 20);
    w->setSpacing(4);
    auto *hello = new QLabel(greeting, welcome);
    Theme::setText(hello, Tokens::Type::body, Qt::white);
    *name = new QLabel(welcome);
    (*name)->setObjectName(QStringLiteral("hubWelcomeName"));
    Theme::setText(*name, Tokens::Records::welcomeName, Qt::white);
    auto *line = new QLabel(text, welcome);
    line->setWordWrap(true);
    Theme::setText(line, Tokens::Type::bodySmall, Qt::white);
    w->addWidget(hello);
    w->addWidget(*name);
    w->addWidget(line);
    return welcome;
}

// The same on a frosted glass card, after a waving hand on a gradient tile.
QWidget *glassWelcome(const QString &greeting, const QString &text, QLabel **name, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *tile = new GlassIconBadge({MaterialIcon(0xe766), {Glass::ink, Glass::accent}, 56, 28, false}, content); // waving_hand
    tile->setObjectName(QStringLiteral("hubWelcomeTile"));
    row->addWidget(tile, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Glass::label(greeting, 14, QFont::Normal, Tokens::Dashboard::muted,
                                  Qt::AlignLeft | Qt::AlignVCenter, false, content));
    // The name on one line, cut with an ellipsis (whole in its tooltip).
    auto *oneLine = new ElidingLabel(QString(), content);
    Glass::styleLabel(oneLine, 24, QFont::Bold, Glass::ink);
    *name = oneLine;
    (*name)->setObjectName(QStringLiteral("hubWelcomeName"));
    texts->addWidget(*name);
    texts->addWidget(Glass::label(text, 13, QFont::Normal, Tokens::Dashboard::muted, Qt::AlignLeft | Qt::AlignVCenter, true,
                                  content));
    row->addLayout(texts, 1);
    auto *card = new GlassCard({content, QMargins(20, 20, 20, 20), 24, 16, true, {}}, parent);
    card->setObjectName(QStringLiteral("welcomePanel"));
    return card;
}

ShellProfile hubProfile(const RecordHubSetup &setup)
{
    ShellProfile p = ShellProfile::sectionHub(setup.kind, setup.title, setup.ownMenuKey);
    if (setup.ownEntryStays || setup.ownEntryCloses)
        for (MenuEntry &e : p.menu)
            if (e.selected && !e.isGroup()) {
                e.action = setup.ownEntryCloses ? MenuAction::ClosePage : MenuAction::CloseDrawer;
                e.note = setup.ownEntryNote;
            }
    if (setup.logoChanges)
        setup.logoChanges(p.logo);
    if (setup.shellChanges)
        setup.shellChanges(p);
    return p;
}

} // namespace

RecordHubScreen::RecordHubScreen(RecordHubSetup setup, QWidget *parent)
    : DashboardShell(hubProfile(setup), UserDataStore::signedInUser(), parent)
    , m_setup(std::move(setup))
{
    setObjectName(m_setup.screenName);
    // Back online: the badge may have missed notifications.
    connect(this, &DashboardShell::connectionRestored, this, [this] { loadUnreadCount(); });
    // The business details were open: what they changed shows here.
    connect(this, &DashboardShell::accountReloadRequested, this, [this] { reloadAccount(); });

    auto *scroll = new QScrollArea;
    m_scroll = scroll;
    // The bar coming or going changes what the cards count as the grid's.
    scroll->verticalScrollBar()->installEventFilter(this);
    if (m_setup.glassScrollBar)
        Theme::setStyleRole(scroll->verticalScrollBar(), QStringLiteral("glassBar"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setObjectName("hubBody");
    Theme::setStyleRole(body, QStringLiteral("formPage"));
    Theme::setAccent(body, m_setup.accent);
    auto *v = new QVBoxLayout(body);
    const RecordHubSetup::HeadingLook &look = m_setup.headingLook;
    v->setSpacing(16);

    if (m_setup.updateNotice) {
        auto *notice = new UpdateNotice(body);
        notice->hide();
        v->addWidget(notice);
        m_updateNotice = notice;
        m_updateText = notice->text;
        connect(notice->close, &QToolButton::clicked, notice, &QWidget::hide);
        // This desktop has no store to send the user to: the installer is
        // fetched on App Update (the menu's entry), and the button says so.
        connect(notice->go, &QPushButton::clicked, this,
                [this] { showErrorMessage(QStringLiteral("No update available for your platform at this time.")); });
    }
    QWidget *welcome = m_setup.glassWelcome ? glassWelcome(m_setup.greeting, m_setup.welcome, &m_welcomeName, body)
                                            : welcomePanel(m_setup.greeting, m_setup.welcome, &m_welcomeName, body);
    v->addWidget(welcome);
    welcome->setVisible(m_setup.welcomePanel);
    if (!m_setup.glassWelcome && m_setup.welcomeFrom.isValid() && m_setup.welcomeTo.isValid())
        welcome->setStyleSheet(QStringLiteral("QWidget#welcomePanel { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                              " stop:0 %1, stop:1 %2); }")
                                   .arg(ThemeLooks::css(m_setup.welcomeFrom), ThemeLooks::css(m_setup.welcomeTo)));
    // Where no room is kept for it, the banner floats over the page's head:
    // a lost connection moves nothing under the pointer.
    if (m_setup.offlineBannerInColumn)
        placeOfflineBanner(v, v->count());
    else
        placeOfflineBannerOverTop(v, -1, true);
    m_firstOwnPart = v->count();

    m_column = v;
    applyInsets();
    // The heading, its line and the grid keep the hub's own gaps where it
    // gives them, the column's spacing elsewhere.
    const bool ownGaps = look.before >= 0 || look.toLine >= 0 || look.toGrid >= 0;
    QBoxLayout *head = v;
    if (ownGaps) {
        head = new QVBoxLayout;
        head->setContentsMargins(0, 0, 0, 0);
        head->setSpacing(0);
        v->addLayout(head);
    }
    const auto gapBefore = [head, ownGaps](int gap) {
        if (ownGaps && gap > 0)
            head->addSpacing(gap);
    };
    if (!m_setup.heading.isEmpty()) {
        // Wraps between words on a phone's width rather than hold the page
        // wider than its window.
        auto *heading = new BreakingLabel(body);
        heading->setFullText(m_setup.heading);
        heading->setObjectName(QStringLiteral("hubHeading"));
        const QColor ink = look.ink.isValid() ? look.ink : Tokens::Forms::ink;
        Theme::setText(heading, look.type.value_or(Tokens::Records::heading), ink);
        heading->setWholeWords(12);
        gapBefore(look.before);
        QWidget *line = heading;
        if (look.icon) {
            line = new QWidget(body);
            auto *row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            auto *mark = new QLabel(line);
            mark->setObjectName(QStringLiteral("hubHeadingIcon"));
            mark->setPixmap(Icons::pixmap(MaterialIcon(look.icon), ink, 20, devicePixelRatioF()));
            row->addWidget(mark);
            row->addWidget(heading, 1);
        }
        head->addWidget(line);
        m_cardParts.append(line);
    }
    if (!m_setup.headingLine.isEmpty()) {
        auto *under = new QLabel(m_setup.headingLine, body);
        under->setObjectName(QStringLiteral("hubHeadingLine"));
        under->setWordWrap(true);
        Theme::setText(under, look.lineType.value_or(Tokens::Type::bodySmall),
                       look.lineInk.isValid() ? look.lineInk : Tokens::Forms::secondary);
        gapBefore(look.toLine);
        head->addWidget(under);
        m_cardParts.append(under);
    }

    m_gridHolder = new QWidget(body);
    m_grid = new QGridLayout(m_gridHolder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(m_setup.cardGap);
    // The cards' height follows the grid's own width once it is laid out.
    m_gridHolder->installEventFilter(this);
    makeCards();
    gapBefore(look.toGrid);
    head->addWidget(m_gridHolder);
    m_cardParts.append(m_gridHolder);
    if (!m_setup.footNote.isEmpty()) {
        auto *note = new NotePanel(m_setup.footNote, Tokens::primarySoft, Tokens::primaryDark, body);
        v->addWidget(note);
        m_cardParts.append(note);
    }
    if (!m_setup.tips.lines.isEmpty()) {
        const RecordHubSetup::Tips &t = m_setup.tips;
        QWidget *tips = new TipsPanel(t, t.titleInk.isValid() ? t.titleInk : m_setup.accent.deep,
                                      t.iconInk.isValid() ? t.iconInk : m_setup.accent.strong, body);
        if (t.glass) {
            tips = new GlassCard({tips, QMargins(20, 20, 20, 20), 20, 16, true, {}}, body);
            tips->setObjectName(QStringLiteral("hubTips"));
        }
        if (t.extraGap > 0)
            v->addSpacing(t.extraGap);
        v->addWidget(tips);
        m_cardParts.append(tips);
    }
    v->addStretch(1);
    // At most as wide as the dashboard's page, centred on a wide screen.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("hubHolder"));
    Theme::setStyleRole(holder, QStringLiteral("formPage"));
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    if (m_setup.maxWidth > 0)
        body->setMaximumWidth(m_setup.maxWidth);
    holderLayout->addWidget(body);
    if (m_setup.ground.isValid() && m_setup.glassGlows.isEmpty()) {
        // On the widgets themselves, over the role's tint in any sheet.
        const QString rule = QStringLiteral("QWidget#%1 { background: %2; }");
        body->setStyleSheet(body->styleSheet() + rule.arg(body->objectName(), ThemeLooks::css(m_setup.ground)));
        holder->setStyleSheet(rule.arg(holder->objectName(), ThemeLooks::css(m_setup.ground)));
    }
    scroll->setWidget(holder);
    if (m_setup.glassGlows.isEmpty()) {
        setBody(scroll);
    } else {
        // The glows show through the scrolling column.
        Theme::setStyleRole(scroll, QStringLiteral("formScroll"));
        scroll->viewport()->setAutoFillBackground(false);
        Theme::setStyleRole(body, QStringLiteral("formScrollPage"));
        Theme::setStyleRole(holder, QStringLiteral("formScrollPage"));
        setBody(new GlassBackground(scroll, m_setup.glassGlows));
    }
    showUser();

    if (m_setup.dashboardButton) {
        auto *dashboard = new QToolButton;
        dashboard->setObjectName(QStringLiteral("dashboardButton"));
        dashboard->setToolTip(QStringLiteral("Dashboard"));
        dashboard->setCursor(Qt::PointingHandCursor);
        dashboard->setAutoRaise(true);
        dashboard->setIcon(Icons::icon(MaterialIcon(0xe871), profile().barColor(), 26)); // dashboard
        dashboard->setIconSize(QSize(26, 26));
        connect(dashboard, &QToolButton::clicked, this, &RecordHubScreen::openDashboardOverview);
        addAppBarAction(dashboard);
    }
}

int RecordHubScreen::columnsFor(const RecordHubSetup &setup, int width)
{
    for (const auto &[bound, columns] : setup.columnsAbove)
        if (setup.columnsFrom ? width >= bound : width > bound)
            return columns;
    return 1;
}

double RecordHubScreen::ratioFor(const RecordHubSetup &setup, int columns, int width)
{
    for (const auto &[from, ratio] : setup.ratioFrom)
        if (width >= from)
            return ratio;
    return ratioFor(setup, columns);
}

double RecordHubScreen::ratioFor(const RecordHubSetup &setup, int columns)
{
    for (const auto &[at, ratio] : setup.ratioByColumns)
        if (at == columns)
            return ratio;
    return setup.ratio;
}

void RecordHubScreen::open(const RecordHubCard &card)
{
    if (m_setup.cardsNeedOnline && !isConnected()) {
        if (m_setup.offlineTapSays)
            showNoInternetMessage();
        return;
    }
    const ScreenContext context{profile().kind, user(), {}};
    if (m_setup.cardsTakeHubsPlace) {
        QString name = card.screen;
        if (name.isEmpty())
            if (const ScreenEntry *entry = ScreenCatalogue::findRoute(card.route, profile().kind))
                name = entry->name;
        // The hub goes with it: nothing of it is touched after this.
        ScreenCatalogue::replace(this, name, context);
        return;
    }
    QWidget *page = !card.route.isEmpty() ? ScreenCatalogue::openRoute(this, card.route, context)
                                          : ScreenCatalogue::open(this, card.screen, context);
    if (!page)
        return;
    if (card.reloadsBadge)
        whenClosed(page, [this] { loadUnreadCount(); });
    pageOpened(page);
}

void RecordHubScreen::pageOpened(QWidget *page)
{
    // The opened screens are features of their own: their reports are heard
    // by signature.
    const QMetaObject *meta = page->metaObject();
    if (meta->indexOfSignal("templateSaved(int)") >= 0)
        connect(page, SIGNAL(templateSaved(int)), this, SLOT(takeTemplate(int)));
    if (!m_setup.noteSavedText.isEmpty() && meta->indexOfSignal("noteSaved()") >= 0)
        connect(page, SIGNAL(noteSaved()), this, SLOT(tellNoteSaved()));
}

void RecordHubScreen::takeTemplate(int templateId)
{
    if (m_setup.keepsTemplate) {
        SignedInUser changed = user();
        changed.selectedTemplate = templateId;
        setUser(changed);
    }
    // New receipts take their design from the account record: it is asked
    // of the back end again.
    reloadAccount(m_setup.keepsTemplate ? std::optional<int>(templateId) : std::nullopt);
}

void RecordHubScreen::tellNoteSaved() { RecordSession::showSuccess(this, m_setup.noteSavedText); }

QCoro::Task<> RecordHubScreen::reloadAccount(std::optional<int> savedTemplate)
{
    QPointer<RecordHubScreen> self(this);
    co_await UserDataProvider::instance().refreshUserData();
    // Whatever the refresh gave: the record the provider holds now.
    if (!self || !Navigator::isMounted(self))
        co_return;
    reloadUserFromStore();
    // A record the refresh could not renew still names the old design.
    if (savedTemplate) {
        SignedInUser changed = user();
        changed.selectedTemplate = *savedTemplate;
        setUser(changed);
    }
    showUser();
}

void RecordHubScreen::showUser()
{
    const QString name = user().name.isEmpty() ? QStringLiteral("User") : user().name;
    if (auto *oneLine = dynamic_cast<ElidingLabel *>(m_welcomeName))
        oneLine->setFullText(name);
    else
        m_welcomeName->setText(name);
    if (auto *logo = findChild<CompanyLogo *>())
        logo->setLogoPath(user().logoPath);
    raiseUpdateNotice();
}

void RecordHubScreen::raiseUpdateNotice()
{
    if (!m_updateNotice)
        return;
    const std::optional<UserData> record = UserDataStore::instance().getUserData();
    if (!record || !record->announcesUpdate())
        return;
    m_updateText->setText(record->updateText());
    m_updateNotice->show();
}

void RecordHubScreen::addAboveCards(QWidget *part)
{
    // After the update notice, the welcome panel, the offline banner and the parts added before.
    m_column->insertWidget(m_firstOwnPart + m_ownParts++, part);
}

void RecordHubScreen::setCardsShown(bool shown)
{
    for (QWidget *part : m_cardParts)
        part->setVisible(shown);
    if (shown)
        layoutCards();
}

bool RecordHubScreen::cardsShown() const
{
    return !m_gridHolder->isHidden();
}

void RecordHubScreen::scrollToShow(QWidget *part)
{
    const QPointer<QWidget> target(part);
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            if (target && m_scroll)
                m_scroll->ensureWidgetVisible(target, 0, 24);
        },
        Qt::QueuedConnection);
}

void RecordHubScreen::openDashboardOverview()
{
    const QString dashboard = ShellMenu::dashboardScreen(profile().kind);
    const ScreenContext context{profile().kind, user(), {}};
    if (m_setup.dashboardTakesPlace)
        ScreenCatalogue::replace(this, dashboard, context);
    else
        ScreenCatalogue::open(this, dashboard, context);
}

void RecordHubScreen::navigateTo(const QString &route)
{
    ScreenCatalogue::openRoute(this, route, {profile().kind, user(), {}});
}

void RecordHubScreen::showEvent(QShowEvent *event)
{
    DashboardShell::showEvent(event);
    layoutCards();
    if (m_started)
        return;
    m_started = true;
    if (user().userId.isEmpty()) {
        showLoadingView();
        handleMissingUser();
    } else if (m_setup.loading.holdMs > 0) {
        holdLoadingView();
    } else if (isConnected()) {
        loadUnreadCount();
    }
}

QCoro::Task<> RecordHubScreen::holdLoadingView()
{
    const RecordHubSetup::Loading &look = m_setup.loading;
    showLoadingView();
    if (look.badgeFirst && isConnected())
        loadUnreadCount();
    QPointer<RecordHubScreen> self(this);
    co_await Timing::sleep(look.holdMs);
    if (!self || !m_loading)
        co_return;
    delete std::exchange(m_loading, nullptr);
    if (!look.badgeFirst && isConnected())
        loadUnreadCount();
}

void RecordHubScreen::applyInsets()
{
    const int wide = m_setup.headingLook.inset >= 0 ? m_setup.headingLook.inset : 20;
    const int side = m_setup.narrowInset >= 0 && window()->width() < 600 ? m_setup.narrowInset : wide;
    const int bottom = m_setup.bottomOverInset >= 0 ? side + m_setup.bottomOverInset : 96;
    const QMargins margins(side, side, side, bottom);
    if (m_column->contentsMargins() != margins)
        m_column->setContentsMargins(margins);
}

void RecordHubScreen::resizeEvent(QResizeEvent *event)
{
    DashboardShell::resizeEvent(event);
    applyInsets();
    if (m_scroll) {
        m_barTurns = 0;
        m_gridWidths[0] = m_gridWidths[1] = -1;
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    layoutCards();
    if (m_loading)
        m_loading->setGeometry(rect());
}

bool RecordHubScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Once the page has been laid out again without it or with it.
    if (m_scroll && watched == m_scroll->verticalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        QMetaObject::invokeMethod(this, &RecordHubScreen::layoutCards, Qt::QueuedConnection);
    if (watched == m_gridHolder && event->type() == QEvent::Resize) {
        // Cards whose height follows their width can make the page need the
        // scroll bar only while it is away, and not while it shows: it would
        // come and go for ever. Past a few turns it stays until the next resize.
        // A turn: the grid back at the width it had before its last change
        // (the bar's own visibility lags while the scroll area resizes its
        // page from within that resize).
        const int width = m_gridHolder->width();
        if (width != m_gridWidths[1]) {
            if (m_scroll && width == m_gridWidths[0] && ++m_barTurns > 4)
                m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m_gridWidths[0] = m_gridWidths[1];
            m_gridWidths[1] = width;
        }
        layoutCards();
    }
    return DashboardShell::eventFilter(watched, event);
}

void RecordHubScreen::showLoadingView()
{
    if (m_loading)
        return;
    const RecordHubSetup::Loading &look = m_setup.loading;
    // Frosted: a glass panel at most 340 wide on the glass background; else
    // the words straight on the page's tint.
    QWidget *panel = nullptr;
    const bool frosted = m_setup.frosted && m_setup.glassGlows.size() == 3;
    if (frosted) {
        panel = new QWidget;
        auto *holder = new QWidget;
        auto *centre = new QHBoxLayout(holder);
        auto *card = new GlassCard({panel, QMargins(28, 28, 28, 24), 24, 18, true,
                                    {Glass::withAlpha(Qt::white, 0.82), Glass::withAlpha(Qt::white, 0.50)}});
        card->setMaximumWidth(340);
        centre->addWidget(card, 0, Qt::AlignCenter);
        m_loading = new GlassBackground(holder, m_setup.glassGlows, this);
    } else {
        m_loading = panel = new QWidget(this);
        m_loading->setAutoFillBackground(true);
        QPalette pal = m_loading->palette();
        pal.setColor(QPalette::Window, look.ground.isValid() ? look.ground : Tokens::pageTint);
        m_loading->setPalette(pal);
    }
    m_loading->setObjectName(QStringLiteral("hubLoadingView"));
    auto *v = new QVBoxLayout(panel);
    v->setAlignment(Qt::AlignCenter);
    v->setSpacing(Tokens::Space::m);
    QWidget *tile = nullptr;
    if (frosted) {
        // The kind's ink running into the glass accent, the mark in white.
        tile = new GlassIconBadge({MaterialIcon(m_setup.loadingIcon), {Glass::ink, Glass::accent}, 88, 44, false}, panel);
    } else {
        auto *label = new QLabel(panel);
        label->setFixedSize(88, 88);
        label->setAlignment(Qt::AlignCenter);
        if (look.tile.isValid()) {
            Theme::setStyleRole(label, QStringLiteral("consentIconTile"));
            Theme::setRoleColors(label, look.tile);
        } else {
            Theme::setStyleRole(label, QStringLiteral("dialogCard"));
        }
        label->setPixmap(Icons::pixmap(MaterialIcon(m_setup.loadingIcon), look.tile.isValid() ? QColor(Qt::white) : Tokens::primary,
                                       44, devicePixelRatioF()));
        tile = label;
    }
    tile->setObjectName(QStringLiteral("hubLoadingTile"));
    v->addWidget(tile, 0, Qt::AlignHCenter);
    const auto text = [panel, v](const QString &words, Tokens::TextStyle style, const QColor &color) {
        auto *label = new QLabel(words, panel);
        label->setAlignment(Qt::AlignCenter);
        Theme::setText(label, style, color);
        v->addWidget(label);
        return label;
    };
    if (look.productName || frosted)
        text(QStringLiteral("tessarivolund"), Tokens::Type::display,
             frosted ? Glass::ink : look.productInk.isValid() ? look.productInk : Tokens::primaryDark)
            ->setObjectName(QStringLiteral("hubLoadingProduct"));
    text(m_setup.loadingName.isEmpty() ? m_setup.title : m_setup.loadingName, Tokens::Type::bodyLarge,
         look.title.isValid() ? look.title : Tokens::textStrong)
        ->setObjectName(QStringLiteral("hubLoadingName"));
    QWidget *ring = nullptr;
    if (frosted)
        ring = new GlassSpinner(36, 3, Glass::accent, panel);
    else if (look.ring.isValid())
        ring = new ProgressRing(36, look.ring, panel);
    else
        ring = new Spinner(36, panel);
    ring->setObjectName(QStringLiteral("hubLoadingRing"));
    if (look.ringAboveLine)
        v->addWidget(ring, 0, Qt::AlignHCenter);
    text(look.line, Tokens::Type::bodySmall, look.lineInk.isValid() ? look.lineInk : Tokens::mutedText)
        ->setObjectName(QStringLiteral("hubLoadingText"));
    if (!look.ringAboveLine)
        v->addWidget(ring, 0, Qt::AlignHCenter);
    m_loading->setGeometry(rect());
    m_loading->show();
    m_loading->raise();
}

void RecordHubScreen::makeCards()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    m_columns = 0;
    for (const RecordHubCard &card : m_setup.cards) {
        const auto tap = [this, card] { open(card); };
        if (m_setup.frosted)
            m_cards.append(new FrostedHubCard(card, card.accent.isValid() ? card.accent : m_setup.accent.strong,
                                              m_setup.pictureSide, m_setup.picturesFit, m_setup.frostedWords, tap,
                                              m_gridHolder));
        else
            m_cards.append(new HubCard(card, m_setup, m_rowCards, m_compactCards, tap, m_gridHolder));
    }
}

bool RecordHubScreen::rowCardsAt(const RecordHubSetup &setup, int width)
{
    return !setup.frosted && width < setup.rowCardsBelow;
}

bool RecordHubScreen::compactCardsAt(const RecordHubSetup &setup, int width)
{
    return !setup.frosted && width < setup.compactBelow;
}

void RecordHubScreen::layoutCards()
{
    if (rowCardsAt(m_setup, width()) != m_rowCards || compactCardsAt(m_setup, width()) != m_compactCards) {
        m_rowCards = rowCardsAt(m_setup, width());
        m_compactCards = compactCardsAt(m_setup, width());
        makeCards();
        for (QWidget *card : m_cards)
            card->show();
    }
    const int available = m_gridHolder->width() > 0 ? m_gridHolder->width() : width() - 40;
    // By the grid's width as if no scroll bar took from it: the bar comes with
    // the rows, so counting it would give a window its columns by the way it
    // was last resized (two kept on widening past a bound, three on narrowing).
    const int barTakes = m_scroll && m_gridHolder->width() > 0
                             ? qMax(0, m_scroll->maximumViewportSize().width() - m_scroll->viewport()->width())
                             : 0;
    const int gridWidth = available + barTakes;
    const int columns = columnsFor(m_setup, m_setup.columnsByGrid ? gridWidth : width());
    // The grid keeps no gap beside a column that holds no card (counted
    // where the cards keep their ratio).
    const int filled = m_setup.keepsRatio ? qMax(1, qMin(columns, int(m_cards.size()))) : columns;
    int gap = m_setup.cardGap;
    for (const auto &[from, own] : m_setup.cardGapFrom)
        if (gridWidth >= from) {
            gap = own;
            break;
        }
    // Set only when it changes: setting it lays the grid out again, which asks here again.
    if (m_grid->spacing() != gap)
        m_grid->setSpacing(gap);
    const int cardWidth = (available - gap * (filled - 1)) / columns;
    // Taller than wide (or as the hub's ratio says); unless the hub keeps
    // it, never more than the card's content needs.
    int cardHeight = qRound(cardWidth / ratioFor(m_setup, columns, width()));
    if (!m_setup.keepsRatio)
        cardHeight = qMax(qMin(cardHeight, m_setup.maxHeight), m_setup.minHeight);
    for (QWidget *card : m_cards)
        card->setFixedHeight(cardHeight);
    // The grid as high as its rows, so the gaps stay the hub's: asked its
    // height for a width, the grid counts the room of the cards' words,
    // which a row never gives them, and centres each card in the surplus.
    if (m_setup.keepsRatio) {
        const int rows = (int(m_cards.size()) + columns - 1) / columns;
        m_gridHolder->setFixedHeight(rows > 0 ? rows * cardHeight + (rows - 1) * gap : 0);
    }
    if (columns == m_columns)
        return;
    m_columns = columns;
    while (m_grid->count() > 0)
        delete m_grid->takeAt(0);
    for (int i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards[i], i / columns, i % columns);
    const int most = m_setup.columnsAbove.isEmpty() ? 1 : m_setup.columnsAbove.first().second;
    for (int c = 0; c < qMax(most, columns); ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

#include "moc_record_hub.cpp"

void RecordHubSetup::onLibraryGlass(const QList<QColor> &colours, double twoAbreast, double oneAbreast)
{
    columnsAbove = {{600, 2}};
    columnsFrom = true;
    columnsByGrid = true;
    ratio = oneAbreast;
    ratioByColumns = {{2, twoAbreast}};
    cardGap = 16;
    keepsRatio = true;
    for (int i = 0; i < cards.size() && i < colours.size(); ++i) {
        cards[i].accent = colours[i];
        cards[i].fallbackIcon = 0xe000; // error
    }
    glassGlows = {Tokens::alpha(Tokens::Glass::accent, 64), Tokens::alpha(Tokens::Dashboard::mint, 43),
                  Tokens::alpha(Tokens::Dashboard::glowBlue, 38)};
    frosted = true;
    shellChanges = [](ShellProfile &p) { p.glassAppBar = true; };
}
