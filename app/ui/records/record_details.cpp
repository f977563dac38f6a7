#include "record_details.h"

#include "ui/glass/glass_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

RecordSkeleton::RecordSkeleton(QList<int> sectionRows, QWidget *parent) : QWidget(parent), m_rows(std::move(sectionRows))
{
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1100);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = 0.35 + 0.35 * v.toDouble();
        update();
    });
    // Forward and back, without end.
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                    : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    m_pulse->start();
}

void RecordSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor grey(0xB0BEC5);
    grey.setAlphaF(m_opacity);
    const int w = qMin(width() - 32, 900);
    const int left = (width() - w) / 2;
    auto block = [&](qreal x, qreal y, qreal bw, qreal bh, qreal r = 8) {
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(x, y, bw, bh), r, r);
    };
    auto card = [&](qreal y, qreal h) {
        p.setPen(QPen(QColor(0xE6EBF0)));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(left, y, w, h), 16, 16);
    };
    int y = 16;
    card(y, 250);
    p.setPen(Qt::NoPen);
    p.setBrush(grey);
    p.drawEllipse(QRectF(left + w / 2.0 - 60, y + 18, 120, 120));
    block(left + w / 2.0 - 90, y + 152, 180, 20);
    block(left + w / 2.0 - 60, y + 180, 120, 14);
    block(left + w / 2.0 - 80, y + 206, 160, 30, 15);
    y += 266;
    for (int rows : m_rows) {
        const int h = 56 + rows * 52;
        if (y > height())
            break;
        card(y, h);
        block(left + 16, y + 16, 160, 18);
        for (int r = 0; r < rows; ++r) {
            block(left + 16, y + 52 + r * 52, 90, 12);
            block(left + 16, y + 70 + r * 52, w * 0.5, 16);
        }
        y += h + 16;
    }
}

DetailSection::DetailSection(const QString &title, const QList<QPair<QString, QString>> &rows, QWidget *parent)
    : SectionCard({title}, parent)
{
    body()->setContentsMargins(20, 16, 20, 16);
    body()->setSpacing(10);
    for (const auto &[label, value] : rows) {
        if (value.isEmpty())
            continue;
        m_labels.append(label);
        auto *l = new QLabel(label, this);
        l->setStyleSheet("font-size: 12px; color: #78909C;");
        auto *v = new QLabel(value, this);
        v->setWordWrap(true);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->setStyleSheet("font-size: 15px; color: #263238; font-weight: 500;");
        body()->addWidget(l);
        body()->addWidget(v);
        body()->addSpacing(4);
    }
}

DetailSection *DetailSection::text(const QString &title, const QString &body, QWidget *parent)
{
    auto *section = new DetailSection(title, {}, parent);
    auto *box = new QLabel(body, section);
    box->setWordWrap(true);
    box->setStyleSheet("background: #F5F7FA; border-radius: 10px; padding: 12px; font-size: 14px; color: #37474F;");
    section->body()->addWidget(box);
    return section;
}

RecordDetailsFrame::RecordDetailsFrame(const QString &title, MaterialIcon icon, QList<int> skeletonRows,
                                       QWidget *parent)
    : FormPageFrame(title, icon, parent)
{
    m_stack = new QStackedWidget;
    m_skeleton = new RecordSkeleton(std::move(skeletonRows), m_stack);
    m_scroll = new QScrollArea(m_stack);
    m_stack->addWidget(m_skeleton);
    m_stack->addWidget(m_scroll);
    setBody(m_stack);
}

void RecordDetailsFrame::showSkeleton()
{
    m_stack->setCurrentWidget(m_skeleton);
}

bool RecordDetailsFrame::isShowingSkeleton() const
{
    return m_stack->currentWidget() == m_skeleton;
}

void RecordDetailsFrame::showContent(const QList<QWidget *> &widgets)
{
    const ScrollingColumn page = ScrollingColumn::make(900);
    for (QWidget *w : widgets) {
        w->setParent(page.column);
        page.layout->addWidget(w);
    }
    page.layout->addStretch(1);
    m_stack->removeWidget(m_scroll);
    delete m_scroll;
    m_scroll = page.scroll;
    m_content = page.scroll->widget();
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentWidget(m_scroll);
}

DeleteConfirmation *DeleteConfirmation::open(QWidget *context, const QString &title, const QString &message,
                                             Action action)
{
    auto *self = new DeleteConfirmation(context);
    self->m_action = std::move(action);
    auto *text = new QLabel(message);
    text->setWordWrap(true);
    text->setStyleSheet("font-size: 14px; color: #37474F;");
    self->m_cancel = new QPushButton(QStringLiteral("Cancel"));
    self->m_cancel->setProperty("kind", "text");
    self->m_delete = new QPushButton(QStringLiteral("Delete"));
    self->m_delete->setStyleSheet("QPushButton { background: #D32F2F; color: white; border: none; border-radius: 8px;"
                                  " padding: 8px 18px; font-weight: 600; }"
                                  "QPushButton:disabled { background: #EF9A9A; }");
    self->m_dialog = openGlassDialog(context, title, text, {self->m_cancel, self->m_delete});
    connect(self->m_cancel, &QPushButton::clicked, self, [self] {
        if (!self->m_running)
            self->close();
    });
    connect(self->m_delete, &QPushButton::clicked, self, [self] {
        if (!self->m_running)
            self->run();
    });
    connect(self->m_dialog, &GlassDialog::closed, self, [self] {
        if (!self->m_running && !self->m_done) {
            self->m_done = true;
            emit self->finished(false);
            self->deleteLater();
        }
    });
    return self;
}

void DeleteConfirmation::close()
{
    if (m_dialog)
        m_dialog->done();
}

QCoro::Task<> DeleteConfirmation::run()
{
    m_running = true;
    m_delete->setEnabled(false);
    m_cancel->setEnabled(false);
    m_delete->setText(QStringLiteral("Deleting…"));
    QPointer<DeleteConfirmation> self(this);
    const bool deleted = co_await m_action();
    if (!self)
        co_return;
    m_running = false;
    if (deleted) {
        m_done = true;
        emit finished(true);
        close();
        deleteLater();
        co_return;
    }
    if (!m_dialog) { // dismissed while it ran
        m_done = true;
        emit finished(false);
        deleteLater();
        co_return;
    }
    if (m_delete) {
        m_delete->setEnabled(true);
        m_cancel->setEnabled(true);
        m_delete->setText(QStringLiteral("Delete"));
    }
}

#include "moc_record_details.cpp"
