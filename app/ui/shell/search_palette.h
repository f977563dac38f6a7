#pragma once
#include "search_catalogue.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QAction;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class SearchResultCard;
class SearchCategoryLabel;
class Navigator;

// A vertical's command palette: one search field over its catalogue of screens
// and forms. Choosing an entry closes the palette and opens the entry's
// screen 100 ms later on the same navigator, above the palette's opener.
class SearchPaletteScreen : public QWidget
{
    Q_OBJECT
public:
    SearchPaletteScreen(BusinessKind kind, SearchPaletteParams params, QWidget *parent = nullptr);

    BusinessKind kind() const { return m_kind; }
    // The catalogue, without the menu's screens found only by a query.
    QList<GlobalSearchEntry> allResults() const { return m_allResults.mid(0, m_catalogueSize); }
    QList<GlobalSearchEntry> filteredResults() const;
    QLineEdit *searchField() const { return m_field; }

    // Closes the palette: back to the opener, or the vertical's dashboard when
    // the palette is the only page.
    void navigateBackToDashboard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initializeSearchItems();
    void filterSearchResults();
    SearchResultCard *buildSearchResultCard(int index);
    QWidget *buildEmptyState();
    QWidget *buildHeader();
    void showResults();
    void navigateToPage(const GlobalSearchEntry &entry);
    static void handleFormAction(Navigator *nav, BusinessKind kind, const SearchPaletteParams &params,
                                 const QString &action, const QVariantMap &args);
    void moveHighlight(int step);
    void setHighlight(int position);

    BusinessKind m_kind;
    SearchPaletteParams m_params;
    QList<GlobalSearchEntry> m_allResults; // the catalogue, then the menu's screens
    qsizetype m_catalogueSize = 0;
    QList<int> m_filtered; // indices into m_allResults, catalogue order
    QList<int> m_shown;    // the same, in display order
    int m_highlight = -1;  // position in m_shown
    QLineEdit *m_field = nullptr;
    QAction *m_clear = nullptr;
    QLabel *m_count = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    QStackedLayout *m_body = nullptr;
    QWidget *m_results = nullptr;
    QWidget *m_empty = nullptr;
    QList<SearchResultCard *> m_cards; // one per entry
    QHash<QString, SearchCategoryLabel *> m_groupLabels;
};

class GymGlobalSearchScreen : public SearchPaletteScreen
{
    Q_OBJECT
public:
    explicit GymGlobalSearchScreen(SearchPaletteParams params, QWidget *parent = nullptr)
        : SearchPaletteScreen(BusinessKind::Gym, std::move(params), parent) {}
};
class GlobalSearchScreen : public SearchPaletteScreen // the hotel's
{
    Q_OBJECT
public:
    explicit GlobalSearchScreen(SearchPaletteParams params = {}, QWidget *parent = nullptr)
        : SearchPaletteScreen(BusinessKind::Hotel, std::move(params), parent) {}
};
class InstituteGlobalSearchScreen : public SearchPaletteScreen
{
    Q_OBJECT
public:
    explicit InstituteGlobalSearchScreen(SearchPaletteParams params, QWidget *parent = nullptr)
        : SearchPaletteScreen(BusinessKind::Institute, std::move(params), parent) {}
};
class LibraryGlobalSearchScreen : public SearchPaletteScreen
{
    Q_OBJECT
public:
    explicit LibraryGlobalSearchScreen(SearchPaletteParams params, QWidget *parent = nullptr)
        : SearchPaletteScreen(BusinessKind::Library, std::move(params), parent) {}
};

namespace SearchPalette {
SearchPaletteScreen *create(BusinessKind kind, SearchPaletteParams params);
// Pushes the palette on the navigator of `from`; null when there is none.
SearchPaletteScreen *open(QWidget *from, BusinessKind kind, SearchPaletteParams params);
} // namespace SearchPalette
