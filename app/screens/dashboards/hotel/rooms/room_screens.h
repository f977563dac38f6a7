#pragma once
#include "ui/call_runner.h"
#include "ui/card_delegate.h"
#include "ui/records/record_form.h"

#include <QJsonObject>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>

class QLabel;
class QPushButton;
class QStackedWidget;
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
    enum Role { RoomRole = Qt::UserRole + 1, PlaceholderRole };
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

// The grid of room cards: 3 columns from 1100 wide, 2 from 750, else 1.
class RoomGrid : public QListView
{
    Q_OBJECT
public:
    explicit RoomGrid(QWidget *parent = nullptr);
    static int columnsFor(int width);
    int columns() const { return m_columns; }
    QStandardItemModel *rooms() const { return m_model; }
    RoomCardDelegate *cards() const { return m_delegate; }
    void showRooms(const QList<QJsonObject> &rooms);
    void showPlaceholders();
    bool showsPlaceholders() const;
    QList<QJsonObject> shownRooms() const;
    // The cell of a room card (for clicks in tests).
    QRect cellOf(int row) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    QStandardItemModel *m_model = nullptr;
    RoomCardDelegate *m_delegate = nullptr;
    int m_columns = 1;
};

// "Room Management": every room of the account, housekeeping first, with
// an edit panel (closed only by its close and cancel buttons) and a
// confirmed soft delete. Messages in banners inside the page, each hidden
// by its own timer 5 s after it was shown.
class HotelRoomDataScreen : public QWidget
{
    Q_OBJECT
public:
    explicit HotelRoomDataScreen(QWidget *parent = nullptr);

    QCoro::Task<> initializeData();
    QCoro::Task<> loadRooms();
    void openEditPanel(const QJsonObject &room);
    void closeEditPanel();
    QCoro::Task<> updateRoom();
    void confirmDelete(const QJsonObject &room);
    QCoro::Task<> deleteRoom(qint64 id);

    bool isLoading() const { return m_loading; }
    QList<QJsonObject> rooms() const { return m_rooms; }
    RoomGrid *grid() const { return m_grid; }
    QWidget *editPanel() const { return m_panel; }
    RecordFormView *editForm() const { return m_form; }
    QPushButton *updateButton() const { return m_update; }
    QString errorText() const;
    QString successText() const;

private:
    void build();
    void showView();
    void showError(const QString &text);
    void showSuccess(const QString &text);
    void placePanel();
    bool eventFilter(QObject *watched, QEvent *event) override;

    CallRunner m_calls;
    CallRunner m_changes;
    QString m_email;
    QList<QJsonObject> m_rooms;
    QJsonObject m_editing;
    bool m_loading = true;
    QWidget *m_body = nullptr;
    QStackedWidget *m_stack = nullptr;
    RoomGrid *m_grid = nullptr;
    QWidget *m_empty = nullptr;
    PageBanner *m_banner = nullptr;
    QPointer<QWidget> m_panel;
    QPointer<RecordFormView> m_form;
    QPointer<QPushButton> m_update;
};
