/*
 * Lets a clerk build a counter sale's lines: a source tile decides whether an item is typed by
 * name or picked from a searchable sheet of stock, and the adding step checks the inputs and puts
 * the item on the bill. The bill lines and their stock limits sit in two lists, m_lines and
 * m_limits, which share one index and must be changed together. What is left of an entry is its
 * loaded stock less what the bill already holds, so the picker, the selector and the adding step
 * agree. The widgets hold no state of their own beyond the typed inputs: after a change,
 * showSelector() redraws the picking part and showLines() rebuilds the bill. changed() is emitted
 * last, when lists and widgets are up to date.
 */
#include "sale_lines.h"

#include "documents/money_text.h"
#include "documents/sale_totals.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/motion.h"
#include "ui/record_session.h"
#include "ui/search_field.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Qt::UserRole itself carries the ready-made stock text, so these start one above it.
// PickEntryRole holds the position in the sheet's own entry list, which stays right however the
// rows are filtered.
enum PickRole { PickSubtitleRole = Qt::UserRole + 1, PickAvailableRole, PickSearchRole, PickEntryRole };

QString basketMoney(qint64 paise) { return MoneyText::twoDecimals(paise); }

// The desk's style where the words carry the rupee sign themselves.
MoneyText::Style noPrefix(MoneyText::Style style)
{
    // The style came in by value, so clearing the prefix leaves the desk's own style as it was for
    // the line totals.
    style.prefix.clear();
    return style;
}

// The word for a source in a bill line's detail. Every key other than the two tested here reads as
// "Custom", not just "custom" itself.
QString basketSourceLabel(const QString &source)
{
    if (source == QLatin1String("inventory"))
        return QStringLiteral("Inventory");
    if (source == QLatin1String("book"))
        return QStringLiteral("Book");
    return QStringLiteral("Custom");
}

// An entry of the picker: its name and subtitle, what is left of it at the
// right (red once nothing is), greyed when it cannot be chosen.
class StockEntryDelegate : public QStyledItemDelegate
{
public:
    // `icon`: the source's mark, in a disc before each entry.
    StockEntryDelegate(MaterialIcon icon, QObject *parent) : QStyledItemDelegate(parent), m_icon(icon) {}

    // As wide as the list lets it be.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {1, 58}; }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The view draws its rows with one painter, so pen, brush, font and render hint are put
        // back by the restore() at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect.adjusted(12, 0, -12, 0);
        // The picker sheet takes the enabled flag away when less than one is left, and the greyed
        // look here follows that flag rather than counting again.
        const bool open = index.flags() & Qt::ItemIsEnabled;
        if (open && (option.state & QStyle::State_MouseOver)) {
            p->setPen(Qt::NoPen);
            p->setBrush(Tokens::Forms::readOnlyFill);
            p->drawRoundedRect(QRectF(option.rect).adjusted(4, 2, -4, -2), 8, 8);
        }
        const int available = index.data(PickAvailableRole).toInt();
        QFont f = option.font;
        f.setPixelSize(13);
        const QString stock = index.data(Qt::UserRole).toString();
        const QFontMetrics fm(f);
        // Measured in the same 13 pixel font it is drawn with, plus a gap of 8. The name and
        // subtitle later give up exactly this width, so a long name is elided before it reaches
        // the stock text.
        const int stockWidth = fm.horizontalAdvance(stock) + 8;
        p->setFont(f);
        p->setPen(available < 1 ? Tokens::error : Tokens::success);
        p->drawText(r, Qt::AlignRight | Qt::AlignVCenter, stock);
        // The + 1 makes up for QRect::center() rounding down. In a row 58 high starting at 0 the
        // centre is 28, so the disc runs from 11 to 47 and leaves 11 above and below.
        const QRectF disc(r.left(), r.center().y() - 18 + 1, 36, 36);
        p->setPen(Qt::NoPen);
        p->setBrush(Tokens::alpha(Tokens::primary, open ? 28 : 14));
        p->drawEllipse(disc);
        m_icon.paint(*p, disc.adjusted(8, 8, -8, -8), open ? Tokens::primary : Tokens::mutedText, 20);
        // 48 is the disc's 36 and a gap of 12.
        const QRect words = r.adjusted(48, 0, -stockWidth, 0);
        QFont name = f;
        name.setPixelSize(14);
        name.setWeight(QFont::DemiBold);
        p->setFont(name);
        p->setPen(open ? Tokens::text : Tokens::mutedText);
        const QString subtitle = index.data(PickSubtitleRole).toString();
        // With a subtitle the name keeps to the upper half: in a row 58 high it sits at the bottom
        // of 8 to 29, and the subtitle starts at 31. Without one the name is centred in the full
        // height.
        const QRect top = subtitle.isEmpty() ? words : words.adjusted(0, 8, 0, -words.height() / 2);
        p->drawText(top, (subtitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignBottom) | Qt::AlignLeft,
                    QFontMetrics(name).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, words.width()));
        if (!subtitle.isEmpty()) {
            p->setFont(f);
            p->setPen(Tokens::mutedText);
            p->drawText(words.adjusted(0, words.height() / 2 + 2, 0, 0), Qt::AlignTop | Qt::AlignLeft,
                        fm.elidedText(subtitle, Qt::ElideRight, words.width()));
        }
        p->setPen(Tokens::Forms::cardBorder);
        p->drawLine(option.rect.bottomLeft() + QPoint(12, 0), option.rect.bottomRight() - QPoint(12, 0));
        p->restore();
    }

private:
    MaterialIcon m_icon;
};

// A source's tile: a mark over its two-line name; the chosen one filled in
// the accent with white words, the change drawn over 180 ms.
class SourceTile : public QPushButton
{
public:
    SourceTile(MaterialIcon icon, const QString &text, QColor accent) : QPushButton(text), m_icon(icon), m_accent(accent)
    {
        setCheckable(true);
        setMinimumHeight(58);
        setCursor(Qt::PointingHandCursor);
        // A change made while the last one is still running starts from the look reached so far. A
        // tile at 0.5 that is switched off goes from 0.5 down to 0, without first jumping to 1.
        connect(this, &QPushButton::toggled, this, [this](bool on) {
            if (m_motion)
                m_motion->stop();
            const qreal from = m_shown;
            m_motion = Motion::play(this, 180, QEasingCurve::OutCubic, [this, from, on](qreal t) {
                m_shown = from + ((on ? 1.0 : 0.0) - from) * t;
                update();
            });
        });
    }
    // How far the look has gone towards the chosen one (0 to 1).
    qreal shown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A straight blend of each colour channel by m_shown: 0 gives the first colour, 1 the
        // second, 0.5 the midpoint. Border, fill and ink all use it, so they change in step.
        const auto mix = [this](const QColor &a, const QColor &b) {
            const qreal t = m_shown;
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                    a.blueF() + (b.blueF() - a.blueF()) * t);
        };
        // Half a pixel in on each side, so that the one pixel border falls on whole pixels and
        // isn't cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(mix(Tokens::Forms::fieldBorder, m_accent), 1));
        // Hovering alters just the unchosen end of the blend; a fully chosen tile has the plain
        // accent either way.
        p.setBrush(underMouse() && m_shown < 1 ? mix(Tokens::Forms::readOnlyFill, m_accent) : mix(Qt::white, m_accent));
        p.drawRoundedRect(box, 12, 12);
        const QColor ink = mix(Tokens::Forms::ink, Qt::white);
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        const QFontMetrics fm(f);
        // The name is measured line by line, since the widest line decides how far mark and words
        // move together to stay centred.
        const QStringList lines = text().split(QLatin1Char('\n'));
        int wide = 0;
        for (const QString &l : lines)
            wide = qMax(wide, fm.horizontalAdvance(l));
        const int tall = int(lines.size()) * fm.height();
        // Mark (20), gap (6) and widest line are centred as one block. In a tile 120 wide with
        // words 54 wide, left is (120 - 80) / 2 = 20, so the words start at 46.
        const int left = (width() - (20 + 6 + wide)) / 2;
        m_icon.paint(p, QRectF(left, (height() - 20) / 2.0, 20, 20), ink, 20);
        p.setPen(ink);
        p.drawText(QRect(left + 26, (height() - tall) / 2, wide + 2, tall), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    // paintEvent() reads underMouse(), so a repaint is asked for when the pointer comes and again
    // when it goes.
    void enterEvent(QEnterEvent *event) override
    {
        QPushButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QPushButton::leaveEvent(event);
        update();
    }

private:
    MaterialIcon m_icon;
    QColor m_accent;
    qreal m_shown = 0;
    // A QPointer, so it turns null if the animation is deleted, and the next toggle doesn't stop
    // an object that is gone.
    QPointer<QVariantAnimation> m_motion;
};

} // namespace

// Builds the sheet from a snapshot of the entries, each paired with the number left. The list
// shows a filter over the model, so its row numbers are those of the filtered view and must be led
// back to m_entries through PickEntryRole.
SalePickerSheet::SalePickerSheet(QWidget *context, const SaleBasketSetup &setup, const SaleSource &source,
                                 const QList<QPair<SaleStockEntry, int>> &entries)
    : ModalOverlay(context), m_entries(entries)
{
    setObjectName(QStringLiteral("salePicker"));
    const SheetPanel sheet = SheetPanel::make(QStringLiteral("salePickerPanel"), {16, 10, 16, 16}, 10);
    QWidget *panel = sheet.panel;
    QVBoxLayout *column = sheet.column;
    auto *title = new QLabel(source.pickTitle);
    title->setObjectName(QStringLiteral("pickerTitle"));
    Theme::setText(title, Tokens::Type::titleSmall, Tokens::text);
    column->addWidget(title);
    m_search = new SearchField({}, {setup.search});
    m_search->setObjectName(QStringLiteral("pickerSearch"));
    column->addWidget(withFieldLook(m_search));

    m_model = new QStandardItemModel(this);
    for (int i = 0; i < m_entries.size(); ++i) {
        const auto &[e, available] = m_entries[i];
        auto *item = new QStandardItem(e.name);
        item->setData(setup.stockLine.arg(available), Qt::UserRole);
        item->setData(e.subtitle, PickSubtitleRole);
        item->setData(available, PickAvailableRole);
        // Name and subtitle are searched as one lower-case text. The line break between them keeps
        // a typed phrase from matching across the end of the name and the start of the subtitle.
        item->setData((e.name + QLatin1Char('\n') + e.subtitle).toLower(), PickSearchRole);
        item->setData(i, PickEntryRole);
        item->setEditable(false);
        // Nothing left of it: shown, never chosen.
        item->setFlags(available < 1 ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_model->appendRow(item);
    }
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    m_filter->setFilterRole(PickSearchRole);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("pickerList"));
    m_list->setModel(m_filter);
    m_list->setItemDelegate(new StockEntryDelegate(source.icon, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // Holds because the delegate gives the same height, 58, for every row; a height that varied by
    // entry would need this taken out.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    column->addWidget(m_list, 1);
    m_none = new QLabel(setup.noMatch);
    m_none->setObjectName(QStringLiteral("pickerNoMatch"));
    m_none->setAlignment(Qt::AlignCenter);
    Theme::setText(m_none, Tokens::Type::body, Tokens::mutedText);
    m_none->hide();
    // Has the same stretch as the list. One of the two is hidden at a time, so the message takes
    // over the list's room.
    column->addWidget(m_none, 1);

    // The typed text is matched literally, not as a pattern, so a "." or "*" in a name can be
    // searched for. Blanks alone trim to an empty filter, which lets every entry through again.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_filter->setFilterFixedString(text.trimmed().toLower());
        const bool none = m_filter->rowCount() == 0;
        m_none->setVisible(none);
        m_list->setVisible(!none);
    });
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { choose(index.row()); });
    setPanel(panel);
}

// The names in the order and choice the filter leaves them, greyed ones included.
QStringList SalePickerSheet::shownNames() const
{
    QStringList names;
    for (int i = 0; i < m_filter->rowCount(); ++i)
        names.append(m_filter->index(i, 0).data().toString());
    return names;
}

// Takes a row of the filtered list. If the search leaves a single row whose PickEntryRole is 4,
// choose(0) gives m_entries[4]. A row out of range or an entry with nothing left returns false and
// leaves the sheet open.
bool SalePickerSheet::choose(int row)
{
    const QModelIndex index = m_filter->index(row, 0);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    // Copied out before finish() closes the sheet, so what is emitted doesn't depend on the
    // sheet's list. The sheet is finished first, and the basket takes the pick afterwards.
    const SaleStockEntry entry = m_entries.value(index.data(PickEntryRole).toInt()).first;
    finish();
    emit chosen(entry);
    return true;
}

QRect SalePickerSheet::panelGeometry(const QRect &area) const
{
    // The height asked for is three quarters of the area: 600 in one that is 800 high.
    return SheetPanel::place(area, 640, area.height() * 3 / 4);
}

// Builds the adding card and the bill card once; later changes just refill them. A setup without
// sources has no tiles and works as a purely typed, custom basket.
SaleBasket::SaleBasket(const SaleDesk &desk, QWidget *parent) : SaleLines(parent), m_desk(desk), m_setup(desk.form.basket)
{
    m_source = m_setup.sources.isEmpty() ? QStringLiteral("custom") : m_setup.sources.first().key;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);

    auto *adding = new SectionCard({m_setup.addSection, {}, MaterialIcon(0xe145), desk.accent});
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    // One tile is always the chosen one: pressing it again keeps it.
    auto *tileGroup = new QButtonGroup(this);
    tileGroup->setExclusive(true);
    for (const SaleSource &s : m_setup.sources) {
        auto *tile = new SourceTile(s.icon, s.tile, m_setup.accent);
        // The object name is also the tile's key: tile() and showSelector() find a tile by
        // "source_" and the source's key, so the prefix must stay the same in all three places.
        tile->setObjectName(QStringLiteral("source_") + s.key);
        tileGroup->addButton(tile);
        // Tied to clicked and not toggled: showSelector() checks tiles from code, which emits
        // toggled, and must not count as a new choice of source.
        connect(tile, &QPushButton::clicked, this, [this, key = s.key] { selectSource(key); });
        tiles->addWidget(tile, 1);
        m_tiles.append(tile);
    }
    adding->body()->addLayout(tiles);

    // The picked entry: a line shown, opened by a press on it or its arrow.
    auto *selectorRow = new QHBoxLayout;
    selectorRow->setSpacing(6);
    auto *shown = new QLineEdit;
    shown->setObjectName(QStringLiteral("pickedItem"));
    shown->setReadOnly(true);
    shown->setPlaceholderText(m_setup.tapToSelect);
    shown->setCursor(Qt::PointingHandCursor);
    shown->installEventFilter(this);
    selectorRow->addWidget(shown, 1);
    m_selector = new QToolButton;
    m_selector->setObjectName(QStringLiteral("openPicker"));
    m_selector->setIcon(MaterialIcon(0xe5cf).toIcon(Tokens::Forms::icon, 18)); // expand more
    m_selector->setIconSize(QSize(18, 18));
    m_selector->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(m_selector, QStringLiteral("pickerButton"));
    auto *spinner = new Spinner(20);
    spinner->setObjectName(QStringLiteral("pickerLoading"));
    // The arrow, or the ring in its place while the stock loads, in one room
    // as big as the larger: the form below stays put as a load comes and goes.
    auto *selectorEnd = new QWidget;
    // The order of adding matters: showSelector() switches by index, 0 for the arrow and 1 for the
    // ring.
    m_selectorEnd = new QStackedLayout(selectorEnd);
    m_selectorEnd->addWidget(m_selector);
    m_selectorEnd->addWidget(spinner);
    m_selectorEnd->setAlignment(spinner, Qt::AlignCenter);
    selectorRow->addWidget(selectorEnd);
    auto *selectorLine = new QWidget;
    selectorLine->setLayout(selectorRow);
    selectorRow->setContentsMargins(0, 0, 0, 0);
    m_selectorHolder = withFieldLabel(m_setup.sources.isEmpty() ? QString() : m_setup.sources.first().pickLabel, true, selectorLine);
    // Kept because each source has its own label text, which showSelector() writes when the source
    // changes.
    m_selectorLabel = m_selectorHolder->findChild<QLabel *>();
    adding->body()->addWidget(m_selectorHolder);
    connect(m_selector, &QToolButton::clicked, this, [this] { openPicker(); });

    m_name = new TextField(FormField::Kind::Text, QStringLiteral("itemName"), m_setup.name);
    m_name->setRequired(true);
    m_name->setMaxLength(200);
    m_name->lineEdit()->setObjectName(QStringLiteral("itemName"));
    adding->body()->addWidget(m_name);
    auto *amounts = new QHBoxLayout;
    amounts->setSpacing(12);
    m_quantity = new TextField(FormField::Kind::Number, QStringLiteral("itemQuantity"), m_setup.quantity);
    m_quantity->lineEdit()->setObjectName(QStringLiteral("itemQuantity"));
    // Drops all but digits and keeps the first six, so "12a34" becomes "1234" and a minus sign
    // cannot get in. The largest quantity, 999999, fits an int easily.
    m_quantity->setKeep([](const QString &typed) { return QString(typed).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(6); });
    m_price = new TextField(FormField::Kind::Number, QStringLiteral("itemPrice"), m_setup.price);
    m_price->lineEdit()->setObjectName(QStringLiteral("itemPrice"));
    m_price->setKeep([](const QString &typed) { return RecordKinds::keptAmount(typed, 9, 2); });
    amounts->addWidget(m_quantity, 1);
    amounts->addWidget(m_price, 2);
    adding->body()->addLayout(amounts);
    m_note = new TextField(FormField::Kind::Text, QStringLiteral("itemNote"), m_setup.note);
    m_note->lineEdit()->setObjectName(QStringLiteral("itemNote"));
    m_note->setMaxLength(500);
    adding->body()->addWidget(m_note);
    m_add = new QPushButton(MaterialIcon(0xe145).toIcon(Qt::white, 18), m_setup.add);
    m_add->setObjectName(QStringLiteral("addToBill"));
    m_add->setProperty("kind", "primary");
    m_add->setCursor(Qt::PointingHandCursor);
    adding->body()->addWidget(m_add);
    connect(m_add, &QPushButton::clicked, this, [this] { addLine(); });
    outer->addWidget(adding);

    // The 0 is a first title; showLines() writes the real count into it each time the bill is
    // rebuilt.
    m_billCard = new SectionCard({m_setup.billSection.arg(0), {}, MaterialIcon(0xe8b0), desk.accent});
    m_billCard->setObjectName(QStringLiteral("billItems"));
    m_billRows = new QVBoxLayout;
    m_billRows->setSpacing(8);
    m_billCard->body()->addLayout(m_billRows);
    m_empty = new QLabel(m_setup.noLines);
    m_empty->setObjectName(QStringLiteral("noBillItems"));
    Theme::setText(m_empty, Tokens::Type::body, Tokens::mutedText);
    m_billCard->body()->addWidget(m_empty);
    outer->addWidget(m_billCard);

    // These three come last because they write into widgets made throughout the constructor. They
    // bring the new form to the same state that clear() gives.
    emptyInputs();
    showSelector();
    showLines();
}

// The line is known by its object name, so renaming it would stop the presses. The release is
// consumed even while stock loads, when no sheet is opened. Other events go on to the base class.
bool SaleBasket::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the picked entry's line opens the picker, as its arrow does.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("pickedItem")) {
        if (!m_loading)
            openPicker();
        return true;
    }
    return SaleLines::eventFilter(watched, event);
}

QLineEdit *SaleBasket::nameEdit() const { return m_name->lineEdit(); }
QLineEdit *SaleBasket::quantityEdit() const { return m_quantity->lineEdit(); }
QLineEdit *SaleBasket::priceEdit() const { return m_price->lineEdit(); }
QLineEdit *SaleBasket::noteEdit() const { return m_note->lineEdit(); }

// Null for a key that has no tile, such as "custom" when the setup doesn't list it as a source.
QPushButton *SaleBasket::tile(const QString &key) const
{
    for (QPushButton *t : m_tiles)
        if (t->objectName() == QStringLiteral("source_") + key)
            return t;
    return nullptr;
}

// The label belongs to the row as last built. showLines() replaces every row, so a pointer from
// here shouldn't be kept over a change to the bill.
QLabel *SaleBasket::quantityLabel(int line) const
{
    return line >= 0 && line < m_quantityLabels.size() ? m_quantityLabels[line] : nullptr;
}

void SaleBasket::say(const QString &text)
{
    RecordSession::showError(this, text);
}

// Empties what was typed and puts the quantity back to 1. The picked entry isn't touched here;
// callers that drop it reset m_picked themselves, before showSelector() runs.
void SaleBasket::emptyInputs()
{
    m_name->setValue(QString());
    m_price->setValue(QString());
    m_note->setValue(QString());
    m_quantity->setValue(QStringLiteral("1"));
}

// Choosing the current source again changes nothing, so typed inputs survive a second press on the
// same tile. Another source drops the pick and the inputs, but lines already on the bill stay,
// which is why changed() isn't emitted.
void SaleBasket::selectSource(const QString &key)
{
    if (key == m_source)
        return;
    m_source = key;
    m_picked.reset();
    emptyInputs();
    showSelector();
}

// Counts what the bill holds of this entry by source and id together, as an id is compared within
// its own source. With 5 in stock and 2 on the bill it gives 3. It goes below zero when reloaded
// stock is lower than the bill: 1 in stock with 2 on the bill gives -1.
int SaleBasket::availableFor(const SaleStockEntry &entry) const
{
    int taken = 0;
    for (const SaleDraft::Line &l : m_lines)
        if (l.item.source == entry.source && l.item.id == entry.id)
            taken += l.quantity;
    return entry.stock - taken;
}

// Entries with nothing left are kept, so the picker can show them greyed. The result is empty only
// when the loaded stock has no entry at all for the current source.
QList<QPair<SaleStockEntry, int>> SaleBasket::offered() const
{
    QList<QPair<SaleStockEntry, int>> out;
    for (const SaleStockEntry &e : m_stock)
        if (e.source == m_source)
            out.append({e, availableFor(e)});
    return out;
}

SalePickerSheet *SaleBasket::openPicker()
{
    // At most one sheet is open: a second call hands back the first. While stock loads no new one
    // is made, so the result may be null.
    if (m_loading || m_picker)
        return m_picker;
    const SaleSource *source = nullptr;
    for (const SaleSource &s : m_setup.sources)
        if (s.key == m_source)
            source = &s;
    // A custom item is typed, so there is nothing to pick. A key that matches no source ends here
    // as well.
    if (!source || source->isCustom())
        return nullptr;
    const QList<QPair<SaleStockEntry, int>> entries = offered();
    if (entries.isEmpty()) {
        say(source->noneInStock);
        return nullptr;
    }
    m_picker = new SalePickerSheet(this, m_setup, *source, entries);
    connect(m_picker, &SalePickerSheet::chosen, this, &SaleBasket::pick);
    // A closed sheet waits to be deleted: it is no longer the open one.
    connect(m_picker, &ModalOverlay::finished, this, [this] { m_picker = nullptr; });
    m_picker->present();
    m_picker->searchField()->setFocus();
    return m_picker;
}

// Keeps a copy of the entry until it is added or dropped; nothing goes on the bill yet. The
// entry's price is filled in only if its source asks for that, the price field is blank and the
// entry has a price above zero.
void SaleBasket::pick(const SaleStockEntry &entry)
{
    m_picked = entry;
    bool fills = false;
    for (const SaleSource &s : m_setup.sources)
        if (s.key == entry.source)
            fills = s.costFillsPrice;
    // A price already typed is kept.
    if (fills && m_price->value().trimmed().isEmpty() && entry.pricePaise && *entry.pricePaise > 0)
        m_price->setValue(basketMoney(*entry.pricePaise));
    showSelector();
}

// Checks quantity, price, then name or pick, then stock, and reports the first problem found. On a
// problem the bill and the inputs are left alone, so the user can correct and press again. An
// empty return means the line was added or joined to an existing one.
QString SaleBasket::addLine()
{
    // The lambda both checks and stores: each append or join comes after the last check of its
    // branch, so an early return leaves m_lines and m_limits unchanged.
    const QString problem = [&]() -> QString {
        bool ok = false;
        const int quantity = m_quantity->value().trimmed().toInt(&ok);
        // toInt() fails on an empty field, which then gets the same message as a quantity of 0.
        if (!ok || quantity < 1)
            return m_setup.tooFew;
        // A price needs a digit: an empty one or a point alone is none.
        const QString priceText = m_price->value().trimmed();
        const std::optional<qint64> price = MoneyText::readPaise(priceText);
        if (!price || *price < 0 || !priceText.contains(QRegularExpression(QStringLiteral("[0-9]"))))
            return m_setup.badPrice;
        const QString note = m_note->value().trimmed();
        if (m_source == QLatin1String("custom")) {
            const QString name = m_name->value().trimmed();
            if (name.isEmpty())
                return m_setup.noName;
            SaleDraft::Line line;
            line.item.source = QStringLiteral("custom");
            line.item.name = name;
            line.quantity = quantity;
            line.unitPaise = *price;
            line.notes = note;
            m_lines.append(line);
            // -1 marks a line without a stock limit; step() and setStock() both test for a
            // negative value. It must be appended even though there is no limit, or the two lists
            // would drift apart.
            m_limits.append(-1);
            return {};
        }
        if (!m_picked) {
            for (const SaleSource &s : m_setup.sources)
                if (s.key == m_source)
                    return s.pickFirst;
            return m_setup.tooFew;
        }
        const int available = availableFor(*m_picked);
        if (quantity > available)
            return m_setup.onlyInStock.arg(available);
        // The same entry again joins its line: quantities summed, the new price; its note stays.
        for (SaleDraft::Line &l : m_lines)
            if (l.item.source == m_picked->source && l.item.id == m_picked->id) {
                l.quantity += quantity;
                l.unitPaise = *price;
                return {};
            }
        SaleDraft::Line line;
        line.item = *m_picked;
        line.quantity = quantity;
        line.unitPaise = *price;
        line.notes = note;
        m_lines.append(line);
        // The limit is the whole stock, not what was left, because step() compares it with the
        // line's full quantity. That works since an entry has one line at most: the loop above
        // joins repeats.
        m_limits.append(m_picked->stock);
        return {};
    }();
    if (!problem.isEmpty()) {
        say(problem);
        return problem;
    }
    // Reached only on success. The pick is dropped before showSelector() so the field shows empty
    // again, ready for the next item.
    m_picked.reset();
    emptyInputs();
    showSelector();
    showLines();
    emit changed();
    return {};
}

// Changes one line by the given amount, 1 up or down from the buttons. An index outside the bill
// is ignored, and a refused change emits nothing.
void SaleBasket::step(int line, int change)
{
    if (line < 0 || line >= m_lines.size())
        return;
    const int q = m_lines[line].quantity + change;
    if (q < 1)
        return; // the bin removes a line, never the minus
    // With a limit of 3 and 3 on the line, plus gives q = 4 and the message names 3. A negative
    // limit means a custom line, which may grow freely.
    const int limit = m_limits[line];
    if (limit >= 0 && q > limit) {
        say(m_setup.onlyInStock.arg(limit));
        return;
    }
    m_lines[line].quantity = q;
    showSelector(); // the picked item's stock left over follows the line
    showLines();
    emit changed();
}

void SaleBasket::removeLine(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    // Both lists lose the same index. Later lines move up by one, so showLines() must follow to
    // give their buttons the new numbers.
    m_lines.removeAt(line);
    m_limits.removeAt(line);
    showSelector();
    showLines();
    emit changed();
}

// Takes freshly loaded stock and refreshes the copies held by the lines, the limits and the pick.
// Quantities on the bill aren't altered, even when the new stock is lower; changed() lets
// listeners look at the lines again.
void SaleBasket::setStock(const QList<SaleStockEntry> &stock)
{
    m_stock = stock;
    // The lines' stock as it is now: a sale that took some meanwhile holds them lower.
    for (int i = 0; i < m_lines.size(); ++i) {
        // A custom line has no stock entry to look up.
        if (m_limits[i] < 0)
            continue;
        for (const SaleStockEntry &e : m_stock)
            if (e.source == m_lines[i].item.source && e.id == m_lines[i].item.id) {
                m_lines[i].item.stock = e.stock;
                m_limits[i] = e.stock;
            }
    }
    // The pick is a copy too, and its stock feeds both the selector's text and the check in
    // addLine(), so it is brought up to date before showSelector().
    if (m_picked)
        for (const SaleStockEntry &e : m_stock)
            if (e.source == m_picked->source && e.id == m_picked->id)
                m_picked->stock = e.stock;
    showSelector();
    emit changed();
}

void SaleBasket::setLoading(bool loading)
{
    m_loading = loading;
    showSelector();
}

// Drops the lines, the pick and the inputs and goes back to the first source. The loaded stock and
// the loading state stay, so picking can go on without another load.
void SaleBasket::clear()
{
    m_lines.clear();
    m_limits.clear();
    m_picked.reset();
    m_source = m_setup.sources.isEmpty() ? QStringLiteral("custom") : m_setup.sources.first().key;
    emptyInputs();
    showSelector();
    showLines();
    emit changed();
}

// Derives the picking part from m_source, m_picked, m_loading and the bill. It must run after a
// change to any of them, including the bill, because the number left that it shows depends on the
// lines.
void SaleBasket::showSelector()
{
    // Going through the tiles in any order works: in an exclusive group, unchecking the checked
    // tile is ignored, and checking the new one then unchecks it.
    for (QPushButton *t : m_tiles)
        t->setChecked(t->objectName() == QStringLiteral("source_") + m_source);
    const SaleSource *source = nullptr;
    for (const SaleSource &s : m_setup.sources)
        if (s.key == m_source)
            source = &s;
    // A source that cannot be found is treated as custom, so the name field is shown rather than a
    // selector with nothing behind it. The test also guards the uses of source below.
    const bool custom = !source || source->isCustom();
    m_name->setVisible(custom);
    m_selectorHolder->setVisible(!custom);
    if (custom)
        return;
    m_selectorLabel->setText(labelMarkup(source->pickLabel, true));
    auto *shown = m_selectorHolder->findChild<QLineEdit *>(QStringLiteral("pickedItem"));
    // Shows the number left after the bill, not the raw stock: a picked entry with 5 in stock and
    // 2 on the bill shows 3. Without a pick the empty text lets the placeholder appear.
    shown->setText(m_picked ? m_setup.stockShown.arg(m_picked->name).arg(availableFor(*m_picked)) : QString());
    // Puts the view at the start, so that a long name shows its beginning and not its end.
    shown->setCursorPosition(0);
    shown->setEnabled(!m_loading);
    m_selector->setEnabled(!m_loading);
    m_selectorEnd->setCurrentIndex(m_loading ? 1 : 0);
}

// Takes down every row and builds the bill anew from m_lines. No row is ever updated in place, so
// names, numbers and button indices always come from one pass.
void SaleBasket::showLines()
{
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    while (QLayoutItem *item = m_billRows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now or it would linger
            // beside the new ones. It has to wait because this often runs inside a click on a
            // button of that very row.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These point into the rows just given up for deletion, so they are dropped before new ones
    // are collected.
    m_quantityLabels.clear();
    m_billCard->titleLabel()->setText(m_setup.billSection.arg(m_lines.size()));
    m_empty->setVisible(m_lines.isEmpty());
    for (int i = 0; i < m_lines.size(); ++i) {
        const SaleDraft::Line &l = m_lines[i];
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("billLine_%1").arg(i));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 6, 0, 6);
        h->setSpacing(12);
        auto *words = new QVBoxLayout;
        words->setSpacing(4);
        auto *name = new QLabel(l.item.name);
        name->setObjectName(QStringLiteral("lineName_%1").arg(i));
        // Names and notes are shown exactly as typed; without this a label could read tags in them
        // as formatting.
        name->setTextFormat(Qt::PlainText);
        Theme::setText(name, Tokens::TextStyle{14, QFont::Bold}, Tokens::text);
        words->addWidget(name);
        // Both values go in with one arg() call, so a "%1" or "%2" inside the first isn't taken
        // for a placeholder by the second.
        QString detail = m_setup.each.arg(basketSourceLabel(l.item.source), MoneyText::format(l.unitPaise, noPrefix(m_desk.money)));
        if (!l.notes.isEmpty())
            detail += QStringLiteral("  •  ") + l.notes;
        auto *sub = new QLabel(detail);
        sub->setTextFormat(Qt::PlainText);
        sub->setWordWrap(true);
        Theme::setText(sub, Tokens::Type::caption, Tokens::mutedText);
        words->addWidget(sub);
        auto *stepper = new QHBoxLayout;
        stepper->setSpacing(6);
        auto *minus = new QToolButton;
        minus->setObjectName(QStringLiteral("less_%1").arg(i));
        minus->setIcon(MaterialIcon(0xe15b).toIcon(m_setup.accent, 18)); // remove
        minus->setToolTip(QStringLiteral("One less"));
        Theme::setStyleRole(minus, QStringLiteral("pickerButton"));
        auto *quantity = new QLabel(QString::number(l.quantity));
        quantity->setObjectName(QStringLiteral("quantity_%1").arg(i));
        quantity->setMinimumWidth(28);
        quantity->setAlignment(Qt::AlignCenter);
        Theme::setText(quantity, Tokens::Type::label, Tokens::text);
        auto *plus = new QToolButton;
        plus->setObjectName(QStringLiteral("more_%1").arg(i));
        plus->setIcon(MaterialIcon(0xe145).toIcon(m_setup.accent, 18)); // add
        plus->setToolTip(QStringLiteral("One more"));
        Theme::setStyleRole(plus, QStringLiteral("pickerButton"));
        stepper->addWidget(minus);
        stepper->addWidget(quantity);
        stepper->addWidget(plus);
        stepper->addStretch(1);
        words->addLayout(stepper);
        h->addLayout(words, 1);
        auto *total = new QLabel(MoneyText::format(SaleTotals::lineTotal(l.quantity, l.unitPaise), m_desk.money));
        total->setObjectName(QStringLiteral("lineTotal_%1").arg(i));
        Theme::setText(total, Tokens::Type::label, Tokens::text);
        h->addWidget(total, 0, Qt::AlignVCenter);
        auto *bin = new QToolButton;
        bin->setObjectName(QStringLiteral("removeLine_%1").arg(i));
        bin->setIcon(MaterialIcon(0xe872).toIcon(Tokens::error, 20)); // delete
        bin->setToolTip(QStringLiteral("Remove"));
        bin->setAutoRaise(true);
        bin->setCursor(Qt::PointingHandCursor);
        h->addWidget(bin, 0, Qt::AlignVCenter);
        // A rule goes between rows, never above the first: three lines give five widgets in the
        // layout. A position in m_billRows is therefore not a line number.
        if (i > 0) {
            auto *rule = new QFrame;
            rule->setFixedHeight(1);
            Theme::setStyleRole(rule, QStringLiteral("line"));
            m_billRows->addWidget(rule);
        }
        m_billRows->addWidget(row);
        // One label for each line in order, which lets quantityLabel() use the line's index
        // directly.
        m_quantityLabels.append(quantity);
        // Each button keeps its line number by value. That stays right only because every change
        // to the number or order of lines ends in a rebuild.
        connect(minus, &QToolButton::clicked, this, [this, i] { step(i, -1); });
        connect(plus, &QToolButton::clicked, this, [this, i] { step(i, 1); });
        connect(bin, &QToolButton::clicked, this, [this, i] { removeLine(i); });
    }
}
