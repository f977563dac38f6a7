#pragma once
#include "ui/lists/list_page.h"
#include "ui/screen_catalogue.h"

#include <QPointer>

class Popup;
class DocumentViewer;
class ExamCardGrid;

// The institute's test records of a period (every record, the last 7 or
// 30 days, or two chosen days) as a grid of cards, each to view (its
// scores, class average and question paper) or delete. A back end that
// answers 503 is asked again a few times, each wait longer, with one message.
class TestResultScreen : public ListPage
{
    Q_OBJECT
public:
    static constexpr int kMaxRetries = 3;
    static constexpr int kDetailRows = 7; // Subject to Created Date

    explicit TestResultScreen(const ScreenContext &context, QWidget *parent = nullptr);

    // Opens the details of a test and loads them.
    QCoro::Task<> openTest(QJsonObject record);
    Popup *detailsPopup() const { return m_details; }
    DocumentViewer *openQuestionPaper(qint64 testId, const QString &storedPath);
    int retries() const { return m_retries; }
    ExamCardGrid *grid() const { return m_grid; }
    // The details' label column: 100 in a window narrower than 450, else 120.
    static int detailLabelWidth(int windowWidth);

    // The placeholders shown while the list loads (the filter's among them).
    QWidget *placeholders() const { return m_placeholders; }

private:
    void showAnsweredFilter(const QJsonObject &answer);
    QCoro::Task<> loadDetails(Popup *popup, qint64 id);
    void fillDetails(const QJsonObject &test, const QList<QJsonObject> &students);
    QCoro::Task<> retryLater(int attempt);

    QPointer<Popup> m_details;
    ExamCardGrid *m_grid = nullptr;
    QWidget *m_placeholders = nullptr;
    int m_retries = 0;
};
