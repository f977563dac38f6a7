#pragma once
#include "ui/call_runner.h"
#include "ui/card_delegate.h"
#include "ui/lists/list_page.h"
#include "ui/records/record_form.h"

#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>

class UnansweredSend;
class QPushButton;
class RecordFormView;
class PageBanner;
class RecordImportTab;

// Room entry: the manual form (trimmed, every required field enforced,
// beds and price checked) and the "Excel Import" tab; it closes after a
// room is added from the form, or when every imported row was added.
class HotelAddRoomScreen : public RecordFormPage
{
    Q_OBJECT
public:
    explicit HotelAddRoomScreen(QWidget *parent = nullptr);
    RecordImportTab *importTab() const { return m_import; }
    // The back arrow: refused while an import is sent.
    void goBack() override;

private:
    RecordImportTab *m_import = nullptr;
};

// The painted room cards: a band with the number, floor and status badge,
// the type, beds, description and price, and "Edit" and "Delete" at the
// foot. A placeholder row paints grey blocks of the same shape.
class RoomCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    // The room as the list model gives it; the placeholder flag of a grey card.
    enum Role { RoomRole = ListModel::RecordRole, PlaceholderRole = Qt::UserRole + 2 };
    enum class Part { None, Edit, Delete };
    explicit RoomCardDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // Where a point of a cell falls.
    Part partAt(const QRectF &cell, const QPointF &point) const;
    static QColor statusColor(const QString &status);

signals:
    void editRequested(const QJsonObject &room);
    void deleteRequested(const QJsonObject &room);

private:
    QRectF footer(const QRectF &card) const;
};

// A grid of room cards on the list's model: 3 columns from 1100 wide, 2
// from 750, else 1. The placeholder grid holds two rows of grey cards of
// the same shape, as many as the columns make.
class RoomGrid : public QListView
{
    Q_OBJECT
public:
    explicit RoomGrid(QWidget *parent = nullptr);
    static RoomGrid *placeholders(QWidget *parent = nullptr);
    static int columnsFor(int width);
    int columns() const { return m_columns; }
    RoomCardDelegate *cards() const { return m_delegate; }
    bool showsPlaceholders() const { return m_placeholders != nullptr; }
    QList<QJsonObject> shownRooms() const;
    // The cell of a room card (for clicks in tests).
    QRect cellOf(int row) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void fillPlaceholders();
    RoomCardDelegate *m_delegate = nullptr;
    QStandardItemModel *m_placeholders = nullptr;
    int m_columns = 1;
};

// "Room Management" on the list kit: every room of the account,
// housekeeping first, as painted cards; an edit panel over the page's top
// left (closed only by its close and cancel buttons, and under the banner
// while one shows) and the kit's confirmed soft delete with the restore
// note. Messages in a banner inside the page, each hidden by its own timer
// 5 s after it was shown.
class HotelRoomDataScreen : public ListPage
{
    Q_OBJECT
public:
    explicit HotelRoomDataScreen(QWidget *parent = nullptr);
    static ListPageSetup pageSetup();

    void openEditPanel(const QJsonObject &room);
    void closeEditPanel();
    QCoro::Task<> updateRoom();

    // The rooms of the last answer, in housekeeping order.
    const RecordList &rooms() const { return model()->records(); }
    RoomGrid *grid() const { return m_grid; }
    RoomGrid *placeholderGrid() const { return m_placeholders; }
    QWidget *editPanel() const { return m_panel; }
    RecordFormView *editForm() const { return m_form; }
    QPushButton *updateButton() const { return m_update; }
    // The banner's message while it shows, by kind.
    QString bannerError() const;
    QString bannerSuccess() const;

private:
    void placePanel();
    bool eventFilter(QObject *watched, QEvent *event) override;

    CallRunner m_changes;
    QJsonObject m_editing;
    QWidget *m_body = nullptr;
    RoomGrid *m_grid = nullptr;
    RoomGrid *m_placeholders = nullptr;
    PageBanner *m_banner = nullptr;
    QPointer<QWidget> m_panel;
    QPointer<RecordFormView> m_form;
    QPointer<QPushButton> m_update;
    QPointer<UnansweredSend> m_unanswered; // the panel's note of a change that got no answer
};
