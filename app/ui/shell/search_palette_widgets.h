#pragma once
#include "search_catalogue.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>


// The colours of one vertical's palette.
struct PaletteLook
{
    QColor accent;
    QColor accentDark;
    static PaletteLook of(BusinessKind kind);
    QColor soft() const; // chip and badge backgrounds
};

// A card's picture: a public picture from the image store, or one of the
// built-in pictures; a progress ring while loading and a crossed-out
// image when it cannot be had.
class SearchImageTile : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Loaded, Failed };
    SearchImageTile(int size, QWidget *parent = nullptr);
    void load(const QString &imageUrl);
    void showPicture(const QPixmap &picture) { setPicture(picture); }
    State state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void setPicture(const QPixmap &source);
    void fail();
    int m_size;
    State m_state = State::Loading;
    QPixmap m_picture;
    double m_progress = -1; // fraction, or -1 while the size is unknown
    int m_angle = 0;
    QTimer m_spin;
};

// One entry of the results: picture, title, description, category chip and a
// forward arrow; activated by a click anywhere on it.
class SearchResultCard : public QWidget
{
    Q_OBJECT
public:
    SearchResultCard(BusinessKind kind, const GlobalSearchEntry &entry, QWidget *parent = nullptr);
    QString title() const { return m_entry.title; }
    QString category() const { return m_entry.category; }
    SearchImageTile *picture() const { return m_tile; }
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    BusinessKind m_kind;
    GlobalSearchEntry m_entry;
    PaletteLook m_look;
    SearchImageTile *m_tile = nullptr;
    bool m_highlighted = false;
    bool m_pressed = false;
};

// The heading of an institute group: an accent bar and the category in capitals.
class SearchCategoryLabel : public QWidget
{
    Q_OBJECT
public:
    SearchCategoryLabel(const QString &category, const PaletteLook &look, QWidget *parent = nullptr);
    QString category() const { return m_category; }
    QString text() const { return m_category.toUpper(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_category;
    PaletteLook m_look;
};

// The coloured band behind the palette's title and field.
class SearchPaletteHeader : public QWidget
{
    Q_OBJECT
public:
    SearchPaletteHeader(const PaletteLook &look, bool rounded, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PaletteLook m_look;
    bool m_rounded;
};

// Hears a receipt design saved on a page the palette opened (the page's
// templateSaved(int) signal, whichever page declares it) and tells the
// opener; it lives as long as the page.
class SearchTemplateRelay : public QObject
{
    Q_OBJECT
public:
    SearchTemplateRelay(std::function<void(int)> told, QObject *page);
public slots:
    void take(int templateId);

private:
    std::function<void(int)> m_told;
};
