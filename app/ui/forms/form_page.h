#pragma once
#include "models/record_kind.h"
#include "ui/forms/form_fields.h"
#include "ui/glass/glass_style.h"
#include "ui/tokens.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPainter;
class QPushButton;
#include <QScrollArea>
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

// The band on top of a form or record page, in the page's accent: a back
// arrow, an optional icon and the title; rows added below the title line (a
// search row) sit on the band too.
class PageHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PageHeader(const QString &title, MaterialIcon icon = {}, QWidget *parent = nullptr);
    QToolButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    // Words beside the back arrow ("Back to Dashboard").
    void setBackText(const QString &text);
    // A line under the title.
    void setSubtitle(const QString &text);
    void addRow(QWidget *row);
    // A widget at the end of the title line (a mark such as "offline").
    void addTrailing(QWidget *widget);
    // The title without the icon beside it.
    void removeIcon();
    // The back arrow becomes a close cross (a panel over a page).
    void showAsClose();
    // The back button at the end of the title line; trailing widgets come
    // before it (a page's "Dashboard" button at the right).
    void setBackAtEnd();
    // The back button in the band's top-left corner, on a line of its own
    // above the title: its words then always have their room.
    void setBackAbove();
    // The back button a white button on the band, its arrow and words in `ink`.
    void setBackOnWhite(const QColor &ink);
    // The icon beside the title, the two in the middle of the bar (the back
    // arrow's width balanced at the other end).
    void setTitleCentred();
    // The title on one line, cut with an ellipsis where the bar is too
    // narrow, its whole text then in the tooltip.
    void setTitleElided();
    QString fullTitle() const { return m_fullTitle; }
    // Another title: the arrow's words and a centred title's place fitted to it.
    void setTitle(const QString &title);
    // A widget before the title (a logo), after the arrow and the icon.
    void addLeading(QWidget *widget);
    // A white band: the product's mark and name on a line of their own,
    // under them the back arrow on a round disc of `ink` and the title in
    // it, large, on one line (cut with an ellipsis).
    void setBrandBand(const QColor &ink);
    // The same on a band running from one colour to the other: the back
    // arrow in a white pill of `ink` before the mark and the name (all
    // white), the title under them, white.
    void setBrandBand(const QColor &ink, const QColor &from, const QColor &to);
    // The band in one colour, its bottom corners rounded by `bottomRadius`
    // (the page's ground shows beside them), rather than the accent's run.
    void setSolidBand(const QColor &fill, qreal bottomRadius);
    // No band of its own: the page's ground runs on behind it, the arrow,
    // icon and title in `ink`. With a `veil` above 0, the ground under the
    // band is blurred and white laid over it at that opacity.
    void setClearBand(const QColor &ink, qreal veil = 0);
    bool isClearBand() const { return m_clearInk.isValid(); }
    QColor bandInk() const { return m_clearInk.isValid() ? m_clearInk : QColor(Qt::white); }
    // The band's line: the product's 32-px mark and name in white, and the
    // back arrow with `backText` at its end; the title is not on the band
    // (the page shows it under it).
    void setLogoLine(const QString &backText);
    QSize minimumSizeHint() const override;

signals:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitBackText();
    // What the title line's widgets after the title take, spacing included.
    int trailingWidth() const;
    // A centred title's pads: after the arrow and before the trailing widgets.
    QSpacerItem *m_lead = nullptr;
    QSpacerItem *m_balance = nullptr;
    QColor m_bandFrom, m_bandTo; // a band of its own (invalid: the role's look)
    qreal m_bandRadius = 0;      // its bottom corners
    QColor m_clearInk;           // a clear band's words (invalid: none)
    qreal m_veil = 0;
    QToolButton *m_back = nullptr;
    QWidget *m_icon = nullptr;
    QString m_fullTitle;
    int m_leading = 0;
    bool m_centred = false;
    bool m_backAtEnd = false;
    bool m_backAbove = false;
    bool m_backOnWhite = false; // the back a white button (setBackOnWhite)
    bool m_logoLine = false;
    bool m_titleElided = false;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QVBoxLayout *m_titles = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QHBoxLayout *m_line = nullptr;
};

// A page of the form screens: the page colour, a PageHeader and the body
// under it (one view, or a stack of loading, form and failure views). The
// record kind's accent (blue unless set) colours the band and the kits'
// parts inside the page.
class FormPageFrame : public QWidget
{
    Q_OBJECT
public:
    FormPageFrame(const QString &title, MaterialIcon icon = {}, QWidget *parent = nullptr);
    // A frame filling the whole of `page`.
    static FormPageFrame *fill(QWidget *page, const QString &title, MaterialIcon icon = {});
    PageHeader *header() const { return m_header; }
    // Replaces the body (the frame owns it, and deletes the one it replaces).
    void setBody(QWidget *body);
    // Gives up the body without deleting it (the caller owns it then).
    QWidget *takeBody();
    QWidget *body() const { return m_body; }
    // A footer under the body, kept there whatever body follows (the frame owns it).
    void setFooter(QWidget *footer);
    QWidget *footer() const { return m_footer; }
    // A strip between the header and the body (an offline banner), kept
    // there whatever body follows (the frame owns it).
    void setBanner(QWidget *banner);
    QWidget *banner() const { return m_banner; }
    // Gives up the strip without deleting it (the caller owns it then).
    QWidget *takeBanner();
    void setAccent(const Tokens::Accent &accent);
    const Tokens::Accent &accent() const { return m_accent; }
    // The page frosted whole: its cards frosted and the frame, band
    // included, on the soft spots, in its place in its parent's layout. The
    // band is clear (the page runs on behind it), or with `veil` above 0
    // translucent white over the spots blurred. Call it once the body is set.
    // With `clearBand` off the band keeps its own colours.
    void setOnSoftSpots(qreal veil = 0, bool clearBand = true);
    // Paints into `painter` (on `widget`) the ground under the widget of
    // the form page it lies in: a glass page's, else the frame's own; false
    // outside a form page (what floats over a form then lies on the page's
    // colour, not the window's).
    static bool paintGroundUnder(QPainter &painter, const QWidget *widget);

signals:
    void backRequested();
    // The page is shown for the first time: the moment it starts loading.
    void firstShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *take(QWidget *&part);
    bool m_shown = false;
    Tokens::Accent m_accent = Tokens::Records::blue;
    PageHeader *m_header = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_footer = nullptr;
    QWidget *m_banner = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

// A scrolling area holding one centred column at most `maxWidth` wide;
// `layout` is the column's own.
struct ScrollingColumn
{
    QScrollArea *scroll = nullptr;
    QWidget *column = nullptr;
    QVBoxLayout *layout = nullptr;
    static ScrollingColumn make(int maxWidth, const QMargins &margins = {16, 16, 16, 24}, int spacing = 16);
};

// A load that failed: its words centred over a Retry button. The page sets
// the words and connects Retry.
struct FailedLoadView
{
    QWidget *view = nullptr;
    QLabel *message = nullptr;   // "loadFailure"
    QPushButton *retry = nullptr; // "retryLoad"
    static FailedLoadView make(QWidget *parent);
};

// A white rounded card. With a title it opens with a heading line (an icon
// badge when given, the title, a subtitle when given, in the accent) and a
// divider; what the card holds goes in body().
class SectionCard : public QWidget
{
    Q_OBJECT
public:
    struct Heading
    {
        QString title;
        QString subtitle = {};
        MaterialIcon icon = {};
        Tokens::Accent accent = Tokens::Records::blue;
        bool rule = true;                        // a divider under the heading
        std::optional<Tokens::TextStyle> titleStyle; // none: the forms' section title
        QColor titleInk;                         // invalid: the accent's deep ink
    };
    explicit SectionCard(QWidget *parent = nullptr);
    explicit SectionCard(const Heading &heading, QWidget *parent = nullptr);
    QVBoxLayout *body() const { return m_body; }
    QLabel *titleLabel() const { return m_title; }
    // Where the heading line lies in the card (empty without a heading).
    QRect headingRect() const;
    // A widget at the end of the heading line (a card with a title only).
    void addTrailing(QWidget *widget);

private:
    void build(const Heading *heading);
    QHBoxLayout *m_head = nullptr;
    QVBoxLayout *m_body = nullptr;
    QLabel *m_title = nullptr;
};

// A form's heading as a card of its own: a diagonal gradient (dark blue
// by default), the icon on a translucent tile, the title and the line
// under it in white, wrapping on a narrow window.
class BannerCard : public QWidget
{
    Q_OBJECT
public:
    BannerCard(const QString &title, const QString &subtitle, MaterialIcon icon, QWidget *parent = nullptr);
    void setColors(const QColor &from, const QColor &to);
    QLabel *titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QLabel *m_title = nullptr;
    QColor m_from{0x0D, 0x47, 0xA1}, m_to{0x1A, 0x23, 0x7E};
};

namespace FormFields {

// The field a record form describes: its control by kind, label, mark, span,
// hint, choices and the days a date may take (resolved against today).
// Off `pickerHints`: a date or time field without a hint of its own shows none.
FormField *make(const RecordField &def, bool pickerHints = true);
// The field's box white and rounded, without an edge, over a light shadow.
void soften(FormField *field);
// A form's field frozen (a saved receipt) or open again: text fields turn
// read-only, other fields off; a field that is only shown stays read-only.
void freeze(FormField *field, bool frozen);
// Adds the fields to the grid in order.
void addAll(FormGrid *grid, const QList<RecordField> &defs, bool pickerHints = true);
// Choosing an entry by hand fills in what the entry fills (a membership
// type its reminder days), in any of the grids; an entry that `holds` puts
// a filled field changed by hand back while it stays chosen.
void linkFills(const QList<FormGrid *> &grids, const QList<RecordField> &defs);
// The fields typed into only while another field holds a value
// (`unlockedBy`): read-only or open as the values held now say, each kept
// read-only while the form is frozen.
void applyLocks(const QList<FormGrid *> &grids, const QList<RecordField> &defs, bool frozen = false);
// As applyLocks, now and whenever the field that unlocks one is changed by
// hand.
void linkLocks(const QList<FormGrid *> &grids, const QList<RecordField> &defs);

// A form split over several grids, read and written by key.
QString value(const QList<FormGrid *> &grids, const QString &key);
void setValue(const QList<FormGrid *> &grids, const QString &key, const QString &value);

} // namespace FormFields
