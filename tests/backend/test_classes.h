/*
 * Declares QObject test classes whose private slots Qt Test finds through the meta-object and runs
 * in the order they are declared. A slot whose name ends in _data is not a test: Qt Test calls it
 * just before the slot of the same name without the suffix, to fill a table, and then runs that
 * slot once per row. The classes declare no fields, so nothing here carries a result from one slot
 * to the next. Qt Test pairs a table with its test by name alone, so both halves of a pair must be
 * renamed together.
 */
#pragma once

#include <QObject>

// The test classes of the stand-in back end; each file registers its own.

class SignInTest : public QObject {
    Q_OBJECT
private slots:
    void captchaAnswerShape();
    void captchaAnswersAreUnambiguous();
    // The name must be that of the test plus _data, letter for letter, because Qt Test looks it up
    // as a string. If the two drift apart, captchaChecks runs once with no row behind it and a
    // QFETCH in it finds no data.
    void captchaChecks_data();
    void captchaChecks();
    void captchaIsSingleUse();
    void captchaExpiry_data();
    void captchaExpiry();
    // A slot without a _data partner, like this one, runs exactly once and is reported without a
    // row name.
    void captchaRateLimit();
    void loginSucceeds_data();
    void loginSucceeds();
    void loginRefusals_data();
    void loginRefusals();
    void blockedAccountSignsIn();
    void lockoutAndItsEnd();
    void failureCountResets_data();
    void failureCountResets();
    void loginRateLimit();
    void loginWithoutJsonBody();
};

// The private slots section and Q_OBJECT belong together: moc writes the slot table from them, and
// a test declared as an ordinary method would compile but never be called. As the classes sit in a
// header, moc has to run over this header, and no .cpp needs to include a .moc file for them.
class BusinessCallsTest : public QObject {
    Q_OBJECT
private slots:
    void tokenExpiryEdge_data();
    void tokenExpiryEdge();
    void guard_data();
    void guard();
    void blockedAccount_data();
    void blockedAccount();
    void userDataRecord_data();
    void userDataRecord();
    void appUpdate_data();
    void appUpdate();
    void routing_data();
    void routing();
    void blockedScreen_data();
    void blockedScreen();
    void blockedScreenNeedsSession();
};

// Slot names need to be unique within a class only. resendLimits and codeExpiry occur here and
// again in PasswordResetTest, and Qt Test looks up the table in the class it is running.
class RegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void newAccountFromDetailsToSignIn();
    void businessTypeSuggestion_data();
    void businessTypeSuggestion();
    void detailsAreChecked_data();
    void detailsAreChecked();
    void edgeDetailsAreAccepted();
    void addressAlreadyRegistered_data();
    void addressAlreadyRegistered();
    void liveChecks_data();
    void liveChecks();
    void tokensAndStages_data();
    void tokensAndStages();
    void wrongCodesLock_data();
    void wrongCodesLock();
    void codeExpiry_data();
    void codeExpiry();
    void resendLimits_data();
    void resendLimits();
    void codeMails();
    void mailOrderAcrossRestarts();
    void flowsKeepTheirOwnCodes_data();
    void flowsKeepTheirOwnCodes();
    void completionToSignIn();
    void completionRefusals_data();
    void completionRefusals();
    void completionAfterFinishingElsewhere();
    void demoReferralCodes();
};

// The table-driven slots here are resetRules and badRequests; the others run once.
class PasswordResetTest : public QObject {
    Q_OBJECT
private slots:
    void resetToSignIn();
    void unknownAddressLooksKnown();
    void wrongCodesLockTheAddress();
    // Has a table in RegistrationTest but none here, so a QFETCH copied over from there would need
    // a resendLimits_data in this class as well.
    void resendLimits();
    void codeExpiry();
    void resetRules_data();
    void resetRules();
    void badRequests_data();
    void badRequests();
};

// Declares none of init, cleanup, initTestCase and cleanupTestCase, and neither do the other
// classes here. Qt Test would call slots of those names around the tests instead of as tests, so a
// new test must not be given one of them.
class StoresTest : public QObject {
    Q_OBJECT
private slots:
    void passwordHashes();
    void emailIsUniqueWhateverItsCase();
    void signInChecksThePassword();
    void recordsBelongToTheirOwner();
    // The one table in this class. Its rows are named where they are added, and a single case can
    // be run by giving slot:row on the command line.
    void recordRestoreWindow_data();
    void recordRestoreWindow();
    void rateLimiterSlidingWindow();
    void storeSurvivesRestart();
    void demoSeedShowsPasswordOnce();
};

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnFreePortAndServes();
    void refusesBadOptions_data();
    void refusesBadOptions();
};

class ShellCallsTest : public QObject {
    Q_OBJECT
private slots:
    void unreadCount_data();
    void unreadCount();
    void demoAccountsHaveUnreadNotifications();
    // Several classes below also have a guarded pair. The tables are not shared: a class that
    // declares guarded with rows has to bring its own guarded_data.
    void guarded_data();
    void guarded();
    void uploadChecksTheContent_data();
    void uploadChecksTheContent();
    void uploadWithoutFilePart();
    void replaceAndRemoveLogo();
    void removingKeepsOthersFiles();
    void fileNamesAreChecked_data();
    void fileNamesAreChecked();
};

class FinanceOverviewTest : public QObject {
    Q_OBJECT
private slots:
    void monthFigures_data();
    void monthFigures();
    void emptyMonthIsZero();
    void savedHotelBillCounts();
    void badMonth_data();
    void badMonth();
    void guarded_data();
    void guarded();
    void demoAccountsShowTheirMonth_data();
    void demoAccountsShowTheirMonth();
};

// No slot here has a table, so a further case means a further slot or a new _data partner.
class PromptsCallsTest : public QObject {
    Q_OBJECT
private slots:
    void installerChecksumMatchesServedFile();
    void configuredInstallerKeepsItsChecksum();
    void offersCurrentToday();
    void demoOffersCarryPoster();
};

class NotificationCallsTest : public QObject {
    Q_OBJECT
private slots:
    void feedActions_data();
    void feedActions();
    void foreignNotificationsAreOutOfReach_data();
    void foreignNotificationsAreOutOfReach();
    void referralFlow();
};

class MemberCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void addListAndDetailsKeepKeysAndTypes();
    void requiredValuesRefused_data();
    void requiredValuesRefused();
    void searchByName_data();
    void searchByName();
    void listsKeepAnyText_data();
    void listsKeepAnyText();
    void updateReportsChangesAndReplacesPhoto();
    void softDeleteHidesAndRestoreWindowKeeps();
    void otherAccountsMemberRefused_data();
    void otherAccountsMemberRefused();
    void photoServedOnlyToOwner_data();
    void photoServedOnlyToOwner();
    void photoContentChecked();
    void selfRegisteredCompletionMovesMember();
    void binListsAndRestoresWithinTheWindow();
    void demoGymHasMembers();
};

class LibraryMemberCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void addListDetailsAndSearch();
    void requiredValuesRefused_data();
    void requiredValuesRefused();
    void updateKeepsAndReplacesPhoto();
    void otherAccountsMemberRefused_data();
    void otherAccountsMemberRefused();
    void softDeleteKeptForRestore();
    void photoServedOnlyToOwner_data();
    void photoServedOnlyToOwner();
    void selfRegisteredCompletion();
    void demoLibraryHasMembers();
};

// The body limit test is the only one here with a table; each of the other slots runs once.
class StandInLimitsTest : public QObject {
    Q_OBJECT
private slots:
    void oldTokenFailsAfterPasswordReset();
    void tokensEndAfterAWeek();
    void blockedAccountWritesNothing();
    // With a name this long a slip in one half is easily missed: the two declarations must match
    // up to the _data suffix.
    void bodyOverTheRoutesLimitRefusedBeforeItIsRead_data();
    void bodyOverTheRoutesLimitRefusedBeforeItIsRead();
    void halfSentRequestIsClosed();
    void connectionCloseIsHonoured();
    void loginAnswersAlikeForKnownAndUnknownAddresses();
    void lockOutsGrowAndStayWithTheirClient();
    void wrongResetCodesLockOutTheirClientOnly();
    void addressLookupsAreRateLimited();
    void readCallsWriteNothing();
    void filesAreTheOwnersOnlyAndPicturesWrittenAgain();
};

class FeeCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void receiptSavedListedShownAndDeleted();
    void badReceiptsRefused_data();
    void badReceiptsRefused();
    void otherAccountsReceiptRefused_data();
    void otherAccountsReceiptRefused();
    void pictureServedOnlyToOwner_data();
    void pictureServedOnlyToOwner();
    void emailedWithThePictureAttached();
    void templateStored();
    void remindersCountWhatWasSentAndLock();
    void reminderRecordsListedAndUpdated();
    void demoInstituteHasReceiptsAndEveryUrgency();
};


class HotelCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void roomsAddedListedUpdatedAndDeleted();
    void badRoomsRefused_data();
    void badRoomsRefused();
    void roomUpdateKeepsAStoredStatusOnly();
    void otherAccountsRoomRefused();
    void billSavedWithImageListedShownAndDeleted();
    void badBillsRefused_data();
    void badBillsRefused();
    void billEmailedWithThePictureAttached();
    void flatBillPictureStoredCompressed();
    void otherAccountsBillRefused_data();
    void otherAccountsBillRefused();
    void billPictureServedOnlyToOwner();
    void demoHotelHasRoomsInEveryStatusAndBills();
};

class GymFeeCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void receiptSavedListedShownSharedAndDeleted();
    void badReceiptsRefused_data();
    void badReceiptsRefused();
    void otherAccountsReceiptRefused_data();
    void otherAccountsReceiptRefused();
    void pendingFeesCountedAndLocked();
    void dueMembersBecomeReminders();
    void reminderRecordsListedAndUpdated();
    void demoGymHasReceiptsAndEveryUrgency();
};

class InvoiceCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void createdNumberedAndWorkedOut();
    void badInvoicesRefused_data();
    void badInvoicesRefused();
    void listedByPeriodAndSearch();
    void otherAccountsInvoiceRefused_data();
    void otherAccountsInvoiceRefused();
    void softDeletedWithRestoreDate();
    void demoAccountsHaveInvoicesOfEveryStatus();
};

class HotelGuestCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void checkInTakesRoomsAndCheckOutFreesThemAll();
    void roomsAreExclusive_data();
    void roomsAreExclusive();
    void documentsChecked_data();
    void documentsChecked();
    void documentsServedOnlyToOwner();
    void recordsFilteredByPeriodAndStatus_data();
    void recordsFilteredByPeriodAndStatus();
    void otherAccountsGuestRefused_data();
    void otherAccountsGuestRefused();
    void deleteIsSoft();
    void bookingsSavedListedUpdatedDeleted();
    void badBookingsRefused_data();
    void badBookingsRefused();
    void demoHotelHasRoomsGuestsAndBookings();
};

// Every test in this class and in the two after it is driven by a table, so a new case is normally
// one more row in a _data slot and needs no change to this header.
class ReceiptWireTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void picturesUpToTheLimit_data();
    void picturesUpToTheLimit();
    void vanishedPictureNotOffered_data();
    void vanishedPictureNotOffered();
};

class DemoReceiptsTest : public QObject {
    Q_OBJECT
private slots:
    void receiptDays_data();
    void receiptDays();
    void picturesServedByTheirKind_data();
    void picturesServedByTheirKind();
};

class ResourceAnswersTest : public QObject {
    Q_OBJECT
private slots:
    void softDelete_data();
    void softDelete();
    void wording_data();
    void wording();
};
