#pragma once
#include "glass_button.h"
#include "glass_style.h"

#include <QMargins>
#include <QWidget>

class QLineEdit;
class QLabel;

// The frosted top bar of a glass page: back button, optional title icon,
// title, actions at the end.
class GlassAppBar : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        qreal fontSize = 18;
        MaterialIcon titleIcon{}; // none: the title alone
        bool dark = false;        // white back arrow and title on a darker frost (a dark page)
        bool clear = false;       // no frost: the page shows through the bar
        bool centredTitle = false; // the title in the bar's middle
        int height = 56;
        // The back arrow on a glass square of this look (none: a round button).
        std::optional<GlassSquareButton::Look> backSquare;
    };
    GlassAppBar(QWidget *context, const QString &title, const QList<QWidget *> &actions, const Options &options,
                QWidget *parent = nullptr);
    QString title() const { return m_title; }
    const Options &options() const { return m_options; }
    // A mark that stands just after the title's words (a lost connection's):
    // their room is kept for it, so the title stays put as it comes and goes.
    void setTitleMark(QWidget *mark);
    // Where the title's words are drawn, in the bar.
    QRect titleTextRect() const;

protected:
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeTitleMark();
    QString m_title;
    Options m_options;
    QWidget *m_titleLabel = nullptr;
    QWidget *m_titleMark = nullptr;
};

// Builds the top bar; its back button closes the current page.
GlassAppBar *glassAppBar(QWidget *context, const QString &title, const QList<QWidget *> &actions = {},
                         const GlassAppBar::Options &options = {});

// The decoration of a glass text field.
struct GlassInputDecoration
{
    qreal fontSize = 14;
    QString hint{};
    MaterialIcon icon{}; // leading, in the accent colour
    bool isDense = false;
    QString label{};
    QWidget *suffix = nullptr; // trailing; the field takes it over
    // The label's look; unset: slate on a light chip when floated.
    QColor labelColor{};
    QColor focusedLabelColor{}; // unset: as labelColor
    QColor floatedBackground{}; // behind the floated label, cutting the outline
    // The label lives in this ancestor of the field (unset: the field's
    // parent), for a field inside a holder of its own.
    QWidget *labelHost = nullptr;
    // At rest, the label where the field's own text begins (after the marks
    // the field draws itself), not at the padding's edge.
    bool labelAtText = false;
};

// Styles a line edit as a glass field: white 65% fill, rounded outline that
// turns accent when focused, label and hint in slate. Call again to change it.
void glassInputDecoration(QLineEdit *field, QMargins contentPadding, const GlassInputDecoration &decoration = {});
// Shows or clears the error outline of a decorated field.
void setGlassInputError(QWidget *field, bool error);
// The floating label of a decorated field, if it has one (for checks).
QLabel *glassInputLabel(QWidget *field);
// How tall the label of a decoration of this font size is once floated
// (half of it stands above the field's box).
int glassFloatedLabelHeight(qreal fontSize);

// A floating message bar: white text on `color` at 95%, radius 14, margin 16.
void glassSnackBar(QWidget *context, const QString &message, const QColor &color);

namespace GlassInternal {
// The glass field style sheet for a widget class ("QLineEdit", "QComboBox").
// Places the icon, label and suffix of a decoration around a field (a line
// or plain text edit, or a combo box). With `alwaysFloat` the label stays
// above the field (fields that always show a value); else it floats while
// the field has focus or shows something (a combo box its entry or hint).
void attachDecoration(QWidget *field, QMargins padding, const GlassInputDecoration &decoration, bool alwaysFloat);
} // namespace GlassInternal
