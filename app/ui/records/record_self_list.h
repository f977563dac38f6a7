#pragma once
#include "core/record_list.h"
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "ui/call_runner.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class FormGrid;
class FormPageFrame;
class ListStates;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTemporaryDir;
class QVBoxLayout;

// A line of a waiting registration's card; no text leaves the line out.
struct SelfRegistrationRow
{
    QString label;
    std::function<std::optional<QString>(const QJsonObject &)> text;
};

// What a kind's self-registration list is: its calls and completion form,
// its words, the lines of a card and what a card may add (a photo).
struct SelfRegistrationSetup
{
    const RecordKind *kind = nullptr;
    QString listCall = QStringLiteral("selfList");
    QString completeCall = QStringLiteral("selfComplete");
    QString form = QStringLiteral("complete");
    BusinessKind business = BusinessKind::Gym;
    QString screenName;
    QString hub; // the back button and "Go to Dashboard" make it the only page

    QString title;
    char16_t icon = 0xe7f0; // group add
    QString subtitle = QStringLiteral("Complete member information and move to main database");
    QString back = QStringLiteral("Back to Dashboard");
    QString compactBack; // below 400 (empty: the same words)
    bool backAbove = false; // the back button on its own line over the title
    bool backOnWhite = false; // the back button white on the band, its words in the accent
    bool loadingRing = false; // a ring over the loading words
    // While loading: no words, but placeholder cards in the cards' shape
    // and bars over the header's title, subtitle and back button.
    bool skeleton = false;
    bool steppedSides = false; // side margins 12, 20 from 400, 32 from 700 (else 12)
    // The header at least 140 high, title 18, subtitle 12 below 400; 120, 22,
    // 14 below 600; else 100, 28, 16 (else the header's own sizes).
    bool steppedHeader = false;
    QString loading = QStringLiteral("Loading Pre-Registered Members...");
    QString emptyTitle = QStringLiteral("No Pre-Registered Members");
    QString emptyText;
    QString emptyButton = QStringLiteral("Go to Dashboard");
    QString unknownDate = QStringLiteral("—"); // after "Pre-registered on "
    bool unreadableDateUnknown = false;        // else an unreadable date shows as it is

    QList<SelfRegistrationRow> rows;
    // The rows' label column, a label wrapping within it (0: as wide as
    // the longest label, at least 120); compact: a card narrower than 400.
    int labelColumn = 0, compactLabelColumn = 0;
    // The head's chip for a record (empty: none); a chosen photo says so instead.
    std::function<QString(const QJsonObject &)> badge;
    QColor badgeInk, badgeFill; // the chip's words and ground (invalid: the accent's)
    QString photoBadge = QStringLiteral("Image Selected");
    // The marks before the chip's words: the record's, and a chosen photo's (0: none).
    char16_t badgeMark = 0;
    char16_t photoBadgeMark = 0xe3f4; // image
    // A photo may be chosen on each card and goes with the completion.
    bool photos = false;
    // The record's photo is base64 text of its bytes under the kind's photo
    // key, not a file's name: decoded in place, nothing fetched; text of
    // more than 4 MiB characters is no photo.
    bool inlinePhoto = false;
    // The picture of a record without a photo (empty: the kind's own).
    std::function<QString(const QJsonObject &)> stockPicture;
    int photoSide = 76, compactPhotoSide = 56; // compact: a card narrower than 400

    // A registration that already holds what the form asks: the fields it
    // keeps as its own are left out of its form and the box says so.
    std::function<bool(const QJsonObject &)> complete;
    QStringList ownWhenComplete;
    QStringList fromRecord; // form fields that start with the record's value
    QString boxTitle, boxText, completeBoxTitle, completeBoxText;
    QString submit, compactSubmit; // compact: a card narrower than 400
    char16_t submitIcon = 0xe7fe;        // person add
    char16_t compactSubmitIcon = 0xe145; // plus
    int submitHeight = 0;                // the button's height (0: the style's)
    // After the last completion: leave to the hub after this long; negative:
    // the empty view shows.
    qint64 leaveWhenDoneMs = -1;
    // Said when a completion whose answer was lost is pressed again and the
    // list shows it went through: the registration waits no more.
    QString doneBefore = QStringLiteral("This member was added before the connection closed; nothing was sent again.");
};

// People who registered themselves, waiting to be completed: one card per
// registration with what they entered and a small form; completing one moves
// it into the kind's records.
class SelfRegistrationPage : public QWidget
{
    Q_OBJECT
public:
    explicit SelfRegistrationPage(SelfRegistrationSetup setup, QWidget *parent = nullptr);

    const SelfRegistrationSetup &setup() const { return m_setup; }
    QCoro::Task<> loadPreRegisteredMembers();
    QCoro::Task<> submitMember(qint64 preMemberId);
    // What picking a photo file for a card does.
    void choosePhoto(qint64 preMemberId, const QString &path);
    void dropPhoto(qint64 preMemberId);
    QList<qint64> shownIds() const;
    // The completion form of a card, by id.
    FormGrid *formOf(qint64 preMemberId) const;
    QPushButton *submitButtonOf(qint64 preMemberId) const;
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const;

    // "MMM d, yyyy" for a date or date-time; other text as it is.
    static QString formatDate(const QString &text);
    // The address parts that are there, joined; "Not provided" for none.
    static QString buildAddress(const QJsonObject &record);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Card
    {
        QJsonObject record;
        QPointer<QWidget> widget;
        QPointer<FormGrid> form;
        QList<RecordField> fields;
        QPointer<QPushButton> submit;
        QPointer<QWidget> photoControl;
        QPointer<QLabel> badge;
        QPointer<QLabel> badgeMark; // within the chip, before its words
        QPointer<QLabel> photoHint; // "Add Photo" in the head while none is chosen
        QList<QPointer<QLabel>> labels; // the rows' labels
        QString photo;
        std::shared_ptr<QTemporaryDir> photoCopy; // a picked copy lives as long as this
    };
    const RecordKind &kind() const { return *m_setup.kind; }
    QString stockOf(const QJsonObject &record) const;
    QWidget *buildCard(Card &card);
    // Cards for the next records loaded that have none yet: a list of
    // thousands builds a screenful more as its end comes near.
    void buildMore();
    bool allBuilt() const { return m_built >= m_records.size(); }
    void fitCards();
    // When the focus is within `card`, it moves to `to` without scrolling.
    static void holdFocusOn(QWidget *card, QWidget *to);
    static void placeBadgeMark(QLabel *badge);
    void refreshCard(Card &card);
    void refreshView();
    void refreshCards();
    QCoro::Task<> pickPhoto(qint64 preMemberId);
    void leaveToHub(qint64 delayMs = 0);
    // The registration `id` was completed: its card goes, the page leaves after the last.
    void completed(qint64 id);
    void buildLoadingWords();
    QWidget *buildSkeleton();
    void showSkeleton(bool on);

    SelfRegistrationSetup m_setup;
    CallRunner m_calls;
    QList<Card> m_cards;
    bool m_loading = true;
    FormPageFrame *m_frame = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_emptyView = nullptr;
    QWidget *m_listView = nullptr;
    ListStates *m_states = nullptr;
    bool m_failed = false; // the last load failed with no cards to show
    QVBoxLayout *m_list = nullptr;
    RecordList m_records; // as loaded, those with cards first
    qsizetype m_built = 0;
    QPointer<QWidget> m_headerBars; // over the header while the skeleton shows
    QSet<qint64> m_unanswered; // completions sent whose answer was lost: looked for before they go again
};
