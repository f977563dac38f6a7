#include "member_directory_screen.h"

#include "core/json_read.h"
#include "edit_member_form_screen.h"
#include "member_details_screen.h"
#include "members_common.h"
#include "ui/forms/form_page.h"
#include "net/api_errors.h"
#include "ui/navigator.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace GymMemberScreens;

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
        QColor grey(0xB0BEC5);
        grey.setAlphaF(alpha);
        for (int i = 0; i < columns * 2; ++i) {
            const QRectF card(8 + (i % columns) * cardWidth + 8, 8 + (i / columns) * cardHeight + 8, cardWidth - 16,
                              cardHeight - 16);
            p.setPen(QPen(QColor(0xE6EBF0)));
            p.setBrush(Qt::white);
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

} // namespace

MemberDirectoryPage::MemberDirectoryPage(Mode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    setObjectName(mode == Mode::Directory ? QStringLiteral("ShowGymMembersScreen") : QStringLiteral("EditMemberScreen"));
    auto *frame = FormPageFrame::fill(this, mode == Mode::Directory ? QStringLiteral("Gym Member Directory")
                                                                    : QStringLiteral("Member Directory"),
                                      MaterialIcon(mode == Mode::Directory ? 0xe7fb : 0xe3c9)); // people, edit
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadMembers(); });
    connect(frame, &FormPageFrame::backRequested, this, [this] { resetToHub(this); });

    auto *searchRow = new QWidget;
    searchRow->setObjectName("searchRow");
    searchRow->setAttribute(Qt::WA_StyledBackground);
    searchRow->setStyleSheet("#searchRow { background: white; border-radius: 12px; }");
    searchRow->setMaximumWidth(720);
    auto *s = new QHBoxLayout(searchRow);
    s->setContentsMargins(12, 2, 4, 2);
    m_field = new QLineEdit(searchRow);
    m_field->setPlaceholderText(QStringLiteral("Search member by name..."));
    m_field->setStyleSheet("QLineEdit { border: none; font-size: 15px; padding: 8px 0; background: transparent; }");
    m_clear = new QToolButton(searchRow);
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setToolTip(QStringLiteral("Clear search"));
    auto *go = new QToolButton(searchRow);
    go->setText(QStringLiteral("Search"));
    go->setToolTip(QStringLiteral("Search"));
    for (QToolButton *b : {m_clear, go}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet("QToolButton { border: none; padding: 6px 10px; font-size: 15px; color: #546E7A; }"
                         "QToolButton:hover { background: #E3F2FD; border-radius: 8px; }");
    }
    s->addWidget(m_field, 1);
    s->addWidget(m_clear);
    s->addWidget(go);
    frame->header()->addRow(searchRow);

    connect(m_field, &QLineEdit::returnPressed, this, &MemberDirectoryPage::handleSearch);
    connect(go, &QToolButton::clicked, this, &MemberDirectoryPage::handleSearch);
    connect(m_clear, &QToolButton::clicked, this, &MemberDirectoryPage::clearSearch);
    // Typing narrows the cards already loaded at once; Search asks the back end.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        m_grid->filter()->setSearch(text);
    });
    m_clear->setVisible(false);

    m_stack = new QStackedWidget;
    m_skeleton = new GridSkeleton(m_stack);
    m_grid = new RecordCardGrid(m_stack);
    m_model = new RecordListModel(memberCardLayout(), this);
    m_grid->setSourceModel(m_model);
    connect(m_grid, &RecordCardGrid::recordActivated, this, &MemberDirectoryPage::openMember);

    m_empty = new QWidget(m_stack);
    auto *e = new QVBoxLayout(m_empty);
    e->addStretch(1);
    auto *icon = new GlassIconLabel(MaterialIcon(0xe7ef), QColor(0x90A4AE), 64, m_empty); // group
    m_emptyText = new QLabel(m_empty);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    m_emptyText->setStyleSheet("font-size: 17px; color: #546E7A;");
    m_emptyClear = new QPushButton(QStringLiteral("Clear Search"), m_empty);
    m_emptyClear->setProperty("kind", "primary");
    m_emptyClear->setCursor(Qt::PointingHandCursor);
    connect(m_emptyClear, &QPushButton::clicked, this, &MemberDirectoryPage::clearSearch);
    e->addWidget(icon, 0, Qt::AlignHCenter);
    e->addWidget(m_emptyText);
    e->addWidget(m_emptyClear, 0, Qt::AlignHCenter);
    e->addStretch(2);

    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_grid);
    m_stack->addWidget(m_empty);
    frame->setBody(m_stack);
    refreshView();
}

void MemberDirectoryPage::handleSearch()
{
    m_search = m_field->text().trimmed();
    loadMembers();
}

void MemberDirectoryPage::clearSearch()
{
    m_field->clear();
    m_search.clear();
    loadMembers();
}

QString MemberDirectoryPage::emptyText() const
{
    return m_stack->currentWidget() == m_empty ? m_emptyText->text() : QString();
}

void MemberDirectoryPage::refreshView()
{
    if (m_loading) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    if (m_model->rowCount() > 0) {
        m_stack->setCurrentWidget(m_grid);
        return;
    }
    if (m_search.isEmpty()) {
        m_emptyText->setText(QStringLiteral("No member data found"));
        m_emptyClear->hide();
    } else {
        m_emptyText->setText(QStringLiteral("No members found for \"%1\"").arg(m_search));
        m_emptyClear->show();
    }
    m_stack->setCurrentWidget(m_empty);
}

QCoro::Task<> MemberDirectoryPage::loadMembers()
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    refreshView();
    QPointer<MemberDirectoryPage> self(this);
    const auto account = co_await accountOrLoseSession(this);
    if (!self || !account)
        co_return;
    ApiRequest request = ApiRequest::post(QStringLiteral("/institute/get_members1"));
    request.withForm({{"user_id", account->userId}, {"user_email", account->email}, {"search", m_search}})
        .withTimeout(kListTimeoutMs);
    const ApiResult result = co_await Api::send(request);
    // An answer for a search that is no longer current is dropped.
    if (!self || generation != m_generation)
        co_return;
    qInfo() << "Members Response Status:" << result.status;

    CallTexts texts = CallTexts::about(QStringLiteral("Error loading members: "), QStringLiteral("Failed to load members: "));
    texts.failure.rateLimited = QStringLiteral("Rate limit exceeded. Please wait before trying again.");
    texts.rateLimitedFixed = m_mode == Mode::Directory; // the edit picker shows the answer's own words
    const CallAnswer answer = co_await readAnswer(this, result, texts);
    if (!self || answer.ended || generation != m_generation)
        co_return;
    if (!answer.object) {
        showError(this, answer.error);
    } else {
        const QJsonObject object = *answer.object;
        QList<QJsonObject> members;
        for (const QJsonValue &v : object.value("members").toArray())
            if (v.isObject())
                members.append(v.toObject());
        m_model->setRecords(std::move(members));
    }
    m_loading = false;
    if (stillShown(this))
        refreshView();
}

void MemberDirectoryPage::openMember(const QJsonObject &record)
{
    const auto id = JsonRead::numberOrDigits(record.value("id"));
    Navigator *nav = Navigator::of(this);
    if (!id || !nav)
        return;
    if (m_mode == Mode::Directory) {
        nav->push(new SeeMemberScreen(*id));
        return;
    }
    auto *form = new EditMemberFormScreen(*id);
    // Whatever the form returns, the list is loaded again when it closes.
    QPointer<MemberDirectoryPage> self(this);
    connect(form, &QObject::destroyed, this, [self] {
        if (self)
            self->loadMembers();
    });
    nav->push(form);
}

#include "moc_member_directory_screen.cpp"
