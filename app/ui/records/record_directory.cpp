#include "record_directory.h"

#include "record_cards.h"
#include "record_details.h"
#include "core/app_services.h"
#include "platform/connectivity.h"
#include "ui/forms/form_page.h"
#include "ui/snack_bar.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// Placeholder cards in the grid's columns and shape while the list loads.
class GridSkeleton : public QWidget
{
public:
    explicit GridSkeleton(QWidget *parent) : QWidget(parent)
    {
        auto *pulse = new QVariantAnimation(this);
        pulse->setStartValue(0.0);
        pulse->setEndValue(1.0);
        pulse->setDuration(1400);
        pulse->setLoopCount(-1);
        connect(pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_phase = v.toDouble();
            update();
        });
        pulse->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int windowWidth = window()->width();
        const int columns = RecordCardGrid::columnsFor(windowWidth);
        const int cardWidth = (width() - 16) / columns;
        const int cardHeight = qMin(int(cardWidth / RecordCardGrid::ratioFor(windowWidth)), columns == 1 ? 300 : 420);
        const qreal alpha = 0.35 + 0.35 * std::abs(std::sin(m_phase * M_PI));
        QColor grey = Tokens::Forms::skeleton;
        grey.setAlphaF(alpha);
        for (int i = 0; i < columns * 2; ++i) {
            const QRectF card(8 + (i % columns) * cardWidth + 8, 8 + (i / columns) * cardHeight + 8, cardWidth - 16,
                              cardHeight - 16);
            p.setPen(QPen(Tokens::Forms::cardBorder));
            p.setBrush(Tokens::card);
            p.drawRoundedRect(card, 16, 16);
            p.setPen(Qt::NoPen);
            p.setBrush(grey);
            const qreal photo = qBound(56.0, card.width() * 0.42, 120.0);
            p.drawEllipse(QRectF(card.center().x() - photo / 2, card.top() + 18, photo, photo));
            qreal y = card.top() + 30 + photo;
            p.drawRoundedRect(QRectF(card.center().x() - card.width() * 0.3, y, card.width() * 0.6, 18), 8, 8);
            for (int r = 0; r < 3; ++r) {
                y += 30;
                p.drawRoundedRect(QRectF(card.left() + 16, y, card.width() * 0.25, 12), 6, 6);
                p.drawRoundedRect(QRectF(card.right() - 16 - card.width() * 0.35, y, card.width() * 0.35, 12), 6, 6);
            }
        }
    }

private:
    qreal m_phase = 0;
};

// A view of a big icon over a line of text and one button.
QWidget *messageView(QWidget *parent, char16_t icon, QLabel **text, QPushButton **button, const QString &buttonText)
{
    auto *view = new QWidget(parent);
    auto *v = new QVBoxLayout(view);
    v->addStretch(1);
    auto *mark = new GlassIconLabel(MaterialIcon(icon), Tokens::Forms::quietIcon, 64, view);
    *text = new QLabel(view);
    (*text)->setAlignment(Qt::AlignCenter);
    (*text)->setWordWrap(true);
    Theme::setText(*text, Tokens::Forms::message, Tokens::Forms::icon);
    *button = new QPushButton(buttonText, view);
    (*button)->setProperty("kind", "primary");
    (*button)->setCursor(Qt::PointingHandCursor);
    v->addWidget(mark, 0, Qt::AlignHCenter);
    v->addWidget(*text);
    v->addWidget(*button, 0, Qt::AlignHCenter);
    v->addStretch(2);
    return view;
}

} // namespace

RecordDirectoryPage::RecordDirectoryPage(RecordDirectorySetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.list.texts)
{
    setObjectName(m_setup.screenName);
    auto *frame = FormPageFrame::fill(this, m_setup.title, MaterialIcon(m_setup.icon));
    m_frame = frame;
    frame->setAccent(m_setup.accent);
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadRecords(); });
    connect(frame, &FormPageFrame::backRequested, this,
            [this] { RecordSession::leave(this, m_setup.back, m_setup.business); });

    auto *searchRow = new QWidget;
    searchRow->setObjectName("searchRow");
    searchRow->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(searchRow, QStringLiteral("searchRow"));
    searchRow->setMaximumWidth(720);
    auto *s = new QHBoxLayout(searchRow);
    s->setContentsMargins(12, 2, 4, 2);
    m_field = new QLineEdit(searchRow);
    m_field->setPlaceholderText(m_setup.searchHint);
    Theme::setStyleRole(m_field, QStringLiteral("searchRowField"));
    m_clear = new QToolButton(searchRow);
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setToolTip(QStringLiteral("Clear search"));
    auto *go = new QToolButton(searchRow);
    go->setText(QStringLiteral("Search"));
    go->setToolTip(QStringLiteral("Search"));
    for (QToolButton *b : {m_clear, go}) {
        b->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(b, QStringLiteral("searchRowButton"));
    }
    s->addWidget(m_field, 1);
    s->addWidget(m_clear);
    s->addWidget(go);
    frame->header()->addRow(searchRow);
    searchRow->setVisible(m_setup.kind->search != RecordKind::Search::None);

    connect(m_field, &QLineEdit::returnPressed, this, &RecordDirectoryPage::handleSearch);
    connect(go, &QToolButton::clicked, this, &RecordDirectoryPage::handleSearch);
    connect(m_clear, &QToolButton::clicked, this, &RecordDirectoryPage::clearSearch);
    // A search on the device narrows the cards already loaded as one types;
    // with a search on the back end, only the back end decides the matches
    // (Search asks it again).
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        if (m_setup.kind->search == RecordKind::Search::OnDevice) {
            m_grid->filter()->setSearch(text);
            m_search = text.trimmed();
            refreshView();
        } else if (m_setup.searchPauseMs > 0) {
            m_pause->start(m_setup.searchPauseMs);
        }
    });
    // The pause before a typed search goes to the back end.
    m_pause = new Timing::Timer(this);
    m_pause->setSingleShot(true);
    connect(m_pause, &Timing::Timer::timeout, this, &RecordDirectoryPage::handleSearch);
    m_clear->setVisible(false);

    m_stack = new QStackedWidget;
    m_skeleton = new GridSkeleton(m_stack);
    m_grid = new RecordCardGrid(m_stack);
    m_grid->setAccent(m_setup.accent);
    RecordCardLayout layout = RecordCards::layoutOf(*m_setup.kind);
    layout.actions = m_setup.cardActions;
    layout.lineColor = m_setup.lineColor;
    layout.picture = m_setup.picture;
    m_model = new RecordListModel(layout, this);
    m_grid->setSourceModel(m_model);
    connect(m_grid, &RecordCardGrid::recordActivated, this, &RecordDirectoryPage::openRecord);
    connect(m_grid, &RecordCardGrid::actionActivated, this, [this](const QString &action, const QJsonObject &record) {
        if (m_setup.onAction)
            m_setup.onAction(this, action, record);
    });
    m_empty = messageView(m_stack, m_setup.emptyIcon, &m_emptyText, &m_emptyClear, m_setup.clearSearch);
    connect(m_emptyClear, &QPushButton::clicked, this, &RecordDirectoryPage::clearSearch);
    m_failed = messageView(m_stack, 0xe000, &m_failedText, &m_retry, m_setup.retry); // error
    m_retry->setObjectName("retryList");
    connect(m_retry, &QPushButton::clicked, this, [this] { loadRecords(); });

    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_failed);
    if (m_setup.offlineText.isEmpty()) {
        frame->setBody(m_stack);
    } else {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_banner = new QWidget(body);
        m_banner->setObjectName(QStringLiteral("offlineBanner"));
        auto *outer = new QVBoxLayout(m_banner);
        outer->setContentsMargins(16, 12, 16, 4);
        auto *box = new QFrame(m_banner);
        Theme::setStyleRole(box, QStringLiteral("offlineBox"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *icon = new QLabel(box);
        icon->setPixmap(Icons::pixmap(Icons::wifiOff, Tokens::warning, 20, devicePixelRatioF()));
        auto *text = new QLabel(m_setup.offlineText, box);
        text->setWordWrap(true);
        Theme::setText(text, Tokens::Type::label, Tokens::warning);
        row->addWidget(icon);
        row->addWidget(text, 1);
        outer->addWidget(box);
        column->addWidget(m_banner);
        column->addWidget(m_stack, 1);
        frame->setBody(body);
        auto *mark = new QLabel;
        mark->setObjectName(QStringLiteral("offlineMark"));
        mark->setToolTip(m_setup.offlineText);
        mark->setPixmap(Icons::pixmap(Icons::wifiOff, Tokens::warning, 22, devicePixelRatioF()));
        frame->header()->addTrailing(mark);
        m_offlineMark = mark;
        Connectivity &monitor = AppServices::connectivity();
        connect(&monitor, &Connectivity::changed, this,
                [this](const QList<NetworkKind> &kinds) { applyConnection(RecordDirectories::online(kinds)); });
        m_online = RecordDirectories::online(monitor.current());
        m_banner->setVisible(!m_online);
        m_offlineMark->setVisible(!m_online);
    }
    refreshView();
}

namespace RecordDirectories {

bool online(const QList<NetworkKind> &kinds)
{
    // The first kind reported decides; a link that carries no internet is none.
    return !kinds.isEmpty() && kinds.first() != NetworkKind::None && kinds.first() != NetworkKind::Bluetooth;
}

} // namespace RecordDirectories

void RecordDirectoryPage::applyConnection(bool online)
{
    if (!Navigator::isShown(this))
        return;
    const bool was = m_online;
    m_online = online;
    m_banner->setVisible(!online);
    m_offlineMark->setVisible(!online);
    if (!online) {
        SnackBar::show(this, m_setup.offlineText, {SnackBar::warningColor, 4000});
        return;
    }
    if (!was) {
        SnackBar::show(this, m_setup.restoredText, {SnackBar::successColor, 3000});
        reloadInPlace();
    }
}

bool RecordDirectoryPage::checkOnline()
{
    if (m_online)
        return true;
    if (Navigator::isShown(this))
        SnackBar::show(this, m_setup.offlineText, {SnackBar::warningColor, 4000});
    return false;
}

void RecordDirectoryPage::setRecordFilter(std::function<bool(const QJsonObject &)> accepts, bool active)
{
    m_filtering = active;
    m_grid->filter()->setRecordFilter(std::move(accepts));
    refreshView();
}

int RecordDirectoryPage::shownCount() const
{
    return m_grid->filter()->rowCount();
}

int RecordDirectoryPage::loadedCount() const
{
    return m_model->rowCount();
}

void RecordDirectoryPage::handleSearch()
{
    m_pause->stop();
    const QString text = m_field->text();
    m_search = m_setup.list.trimSearch ? text.trimmed() : text;
    if (m_setup.kind->search == RecordKind::Search::OnDevice)
        refreshView();
    else
        loadRecords();
}

void RecordDirectoryPage::clearSearch()
{
    m_pause->stop();
    m_field->clear();
    m_search.clear();
    if (m_setup.kind->search == RecordKind::Search::OnDevice)
        refreshView();
    else
        loadRecords();
}

QString RecordDirectoryPage::emptyText() const
{
    return m_stack->currentWidget() == m_empty ? m_emptyText->text() : QString();
}

QString RecordDirectoryPage::errorText() const
{
    return m_stack->currentWidget() == m_failed ? m_failedText->text() : QString();
}

void RecordDirectoryPage::refreshView()
{
    emit shownChanged();
    if (m_loading) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    if (!m_error.isEmpty()) {
        m_failedText->setText(m_error);
        m_stack->setCurrentWidget(m_failed);
        return;
    }
    // On the device the search decides what is shown; on the back end the
    // answer does.
    const bool onDevice = m_setup.kind->search == RecordKind::Search::OnDevice;
    const int shown = onDevice ? m_grid->filter()->rowCount() : m_model->rowCount();
    const bool narrowed = !m_search.isEmpty() || m_filtering;
    if (shown > 0) {
        m_stack->setCurrentWidget(m_grid);
        return;
    }
    if (!narrowed || (onDevice && m_model->rowCount() == 0)) {
        m_emptyText->setText(m_setup.emptyText);
        m_emptyClear->hide();
    } else {
        const QString &noMatch = m_setup.noMatchText;
        m_emptyText->setText(noMatch.contains(QLatin1String("%1")) ? noMatch.arg(m_search) : noMatch);
        m_emptyClear->setVisible(!m_search.isEmpty());
    }
    m_stack->setCurrentWidget(m_empty);
}

QCoro::Task<> RecordDirectoryPage::loadRecords()
{
    return load(false);
}

QCoro::Task<> RecordDirectoryPage::reloadInPlace()
{
    return load(true);
}

QCoro::Task<> RecordDirectoryPage::load(bool inPlace)
{
    if (!checkOnline()) {
        if (!inPlace && m_model->rowCount() == 0) {
            m_loading = false;
            refreshView();
        }
        co_return;
    }
    // In place: what is shown stays until the answer replaces it.
    if (!inPlace || m_loading) {
        m_loading = true;
        m_error.clear();
        refreshView();
    }
    RecordInput in;
    in.search = m_search;
    // A newer search makes an older answer stale.
    const QString slot = QStringLiteral("list");
    const auto outcome = co_await RecordSession::run(m_calls, this, *m_setup.kind, m_setup.list, in, slot);
    if (outcome.dropped)
        co_return;
    if (outcome) {
        m_error.clear();
        const QList<QJsonObject> records = RecordKinds::records(m_setup.list, *outcome.value);
        if (inPlace && !m_loading)
            m_grid->keepingPlace([&] { m_model->setRecords(records); });
        else
            m_model->setRecords(records);
    } else if (!inPlace || m_model->rowCount() == 0) {
        m_error = ApiErrors::forDisplay(outcome.failure.message);
    }
    m_loading = false;
    refreshView();
}

bool RecordDirectoryPage::sayIfOffline()
{
    if (m_online || m_setup.offlineText.isEmpty())
        return false;
    SnackBar::show(this, m_setup.offlineText, {SnackBar::warningColor, 4000});
    return true;
}

void RecordDirectoryPage::confirmDelete(const QJsonObject &record)
{
    if (!m_setup.remove.isSet() || !RecordKinds::idOf(*m_setup.kind, record))
        return;
    if (sayIfOffline())
        return;
    const RecordDetails &words = m_setup.kind->details;
    QPointer<RecordDirectoryPage> self(this);
    auto *confirmation = DeleteConfirmation::open(this, words.confirmTitle, words.confirmText,
                                                  [self, record]() -> QCoro::Task<bool> {
                                                      if (!self)
                                                          co_return false;
                                                      co_return co_await self->deleteRecord(record);
                                                  });
    confirmation->setRetryInPlace(m_setup.retryDeleteInPlace);
}

QCoro::Task<bool> RecordDirectoryPage::deleteRecord(QJsonObject record)
{
    const QString slot = QStringLiteral("delete");
    if (m_calls.isBusy(slot) || !checkOnline())
        co_return false;
    RecordInput in;
    in.id = RecordKinds::idOf(*m_setup.kind, record);
    in.stored = record;
    QPointer<RecordDirectoryPage> self(this);
    const auto outcome = co_await RecordSession::run(m_calls, this, *m_setup.kind, m_setup.remove, in, slot);
    if (outcome.dropped || !outcome)
        co_return false;
    // The confirmation closes on this answer; the list loads again once the
    // dialog after it is closed.
    [](QPointer<RecordDirectoryPage> self) -> QCoro::Task<> {
        co_await RecordDeletion::tellDeleted(self, self->m_setup.kind->details);
        if (self && Navigator::isShown(self))
            co_await self->reloadInPlace();
    }(self);
    co_return true;
}

void RecordDirectoryPage::openRecord(const QJsonObject &record)
{
    if (m_setup.onOpen) {
        m_setup.onOpen(this, record);
        return;
    }
    const auto id = RecordKinds::idOf(*m_setup.kind, record);
    if ((!id && !m_setup.argsOf) || !Navigator::of(this))
        return;
    ScreenContext context = ScreenContext::current(m_setup.business);
    if (m_setup.argsOf)
        context.args = m_setup.argsOf(record);
    else
        context.args.insert(QStringLiteral("id"), *id);
    QWidget *page = ScreenCatalogue::open(this, m_setup.opens, context);
    if (!page || !m_setup.reloadOnReturn)
        return;
    // Whatever the page returns, the list is loaded again when it closes.
    QPointer<RecordDirectoryPage> self(this);
    connect(page, &QObject::destroyed, this, [self] {
        if (self)
            self->loadRecords();
    });
}

#include "moc_record_directory.cpp"
