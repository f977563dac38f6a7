#pragma once
#include <QHash>
#include <QStackedWidget>
#include <QColor>
#include "ui/tokens.h"

#include <optional>
#include <QMargins>
#include <QString>

class QLabel;
class QPushButton;

// A list's words for its states, and their controls' names.
struct ListTexts
{
    QString empty;   // no records at all
    QString emptyHint;   // a smaller line under it
    // The smaller line by the period's preset shown (in place of emptyHint).
    QHash<QString, QString> emptyHints;
    QString emptyAction; // a button under it (actionRequested); empty: none
    QColor emptyActionFill; // that button filled in this colour, its words white (invalid: the kit's primary)
    QString noMatch; // a search or a filter left none; %1: the search
    QString noMatchHint; // a smaller line under it (empty: none)
    // Those smaller lines under "Clear Search", last (else right under the words).
    bool hintsLast = false;
    QString clearSearch = QStringLiteral("Clear Search"); // empty: no such button
    char16_t clearIcon = 0; // a white mark before its words (0: none)
    bool clearWhenFiltered = false; // "Clear Search" also where only a filter left none
    QColor clearAsText;     // "Clear Search" as words (and mark) in this colour, unfilled (invalid: filled)
    QString retry = QStringLiteral("Retry");
    QString errorTitle; // a heading over a failure's words (empty: none)
    // Under that heading these words in place of the failure's, where a
    // message bar says the failure (empty: the failure's words).
    QString errorLine;
    // A button on the empty view that loads again (empty: none).
    QString emptyRetry;
    char16_t emptyIcon = 0xe7ef; // group; 0: no icon
    // The quiet empty icon's size, and drawn as an outline where asked.
    qreal emptyIconSize = 64;
    bool emptyIconOutlined = false;
    QColor emptyIconColor; // the quiet empty icon's colour (invalid: the quiet grey)
    // The empty view's icon in white on a disc of this colour, and its
    // buttons in this colour (invalid: the quiet icon alone, the usual buttons).
    QColor emptyDisc;
    QColor emptyButtons;
    char16_t errorIcon = 0xe000; // error
    QColor errorIconColor; // that icon's colour (invalid: the quiet grey)
    // Each view's icon in its own colour on a pale circle of that colour,
    // over a bold title (invalid: the looks above). The no-match view may
    // have its own icon, in either look (0: the empty view's).
    QColor emptyTint;
    char16_t noMatchIcon = 0;
    QColor noMatchTint;
    QColor errorTint;
    // Retry filled in this colour with a refresh icon (invalid: the usual button).
    QColor retryFill;
    // The empty view's icon, words and buttons sit in a glass card.
    bool emptyOnGlass = false;
    // Or on a white card (corners of 10, a light shadow), its words a
    // title in this look (unset: the usual words).
    bool emptyOnWhite = false;
    bool errorOnWhite = false; // the failure's view on such a card too, centred in the list's place
    QMargins emptyMargins;     // the white card's own margins (above it: under what is above the list)
    std::optional<Tokens::TextStyle> emptyTitle;
    QColor emptyTitleInk;
    QString emptyName = QStringLiteral("emptyList");
    QString clearName = QStringLiteral("clearSearch");
    QString retryName = QStringLiteral("retryList");
    QString emptyActionName = QStringLiteral("emptyAction");
    QString emptyRetryName = QStringLiteral("retryEmptyList");
};

// What a list's place shows: the list (its placeholders while it loads),
// the empty view (only for an answer that really held nothing; after a
// search it says so and offers "Clear Search"), or the error view of a load
// that failed, with Retry. A failure is never shown as the empty view.
class ListStates : public QStackedWidget
{
    Q_OBJECT
public:
    ListStates(QWidget *content, ListTexts texts, QWidget *parent = nullptr);

    const ListTexts &texts() const { return m_texts; }
    void showContent();
    // Nothing to show: the empty text, or, once a search or a filter
    // narrowed the list, the no-match text (with "Clear Search" after a search).
    void showEmpty(const QString &search = {}, bool filtered = false);
    void showError(const QString &message);
    bool showsContent() const;
    // The smaller line under the empty text from now on.
    void setEmptyHint(const QString &hint);
    // The smaller lines under the empty and the no-match texts from now on
    // (the first view shown after this says them).
    void setHints(const QString &empty, const QString &noMatch);
    // The empty view's and the error view's text, while shown.
    QString emptyText() const;
    QString errorText() const;
    QPushButton *retryButton() const { return m_retry; }
    // The page's own Retry where the kit's stands (which then stays hidden).
    void replaceRetry(QWidget *own);
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *actionButton() const { return m_action; }
    QPushButton *emptyRetryButton() const { return m_emptyRetry; }
    // The empty view's button that loads again: this wide and centred, or
    // for 0 across the view's column (unset: as wide as its words).
    void setEmptyRetryWidth(int width);
    // Never lower than this, and as tall as what it shows needs beyond it
    // (a list grown with its rows in a page that scrolls).
    void setLeastHeight(int height);
    QSize minimumSizeHint() const override;

signals:
    void retryRequested();
    void clearRequested();
    void actionRequested();

private:
    ListTexts m_texts;
    QWidget *m_content = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyMark = nullptr; // the tinted icon, when asked for
    QLabel *m_emptyText = nullptr;
    QPushButton *m_clear = nullptr;
    QLabel *m_emptyHint = nullptr;
    QPushButton *m_action = nullptr;
    QPushButton *m_emptyRetry = nullptr;
    QWidget *m_failed = nullptr;
    QLabel *m_failedText = nullptr;
    QPushButton *m_retry = nullptr;
    int m_leastHeight = 0;
};
