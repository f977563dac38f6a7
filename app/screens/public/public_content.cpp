/*
 * Supplies the fixed texts, pictures, colours and links of the public pages as constant data.
 * Private functions write out one product or policy each; product() and policy() keep the results
 * in function-local statics, and sections() arranges them into the ordered list of blocks that
 * makes up a page. Tables such as the onboarding cards and the site links are likewise built on
 * first use and handed out by reference. Data flows one way, from texts to sections, so no table
 * needs itself while it is being built. The support address is read while the policies are built
 * and stays in their texts from then on.
 */
#include "public_content.h"

#include "core/app_services.h"
#include "models/business_kind.h"
#include "screens/public/public_look.h"

#include <QUrl>

namespace PublicContent {

using namespace PublicSite;

namespace {

using namespace PublicSite;

// Fills the record field by field. Naming each field matters because the titles, intros and the
// picture are all strings, and two that swapped places would still compile. product() keeps the
// result for the whole run, and productSections() later cuts it into a head, the challenges, the
// solutions and the features, so each title and intro here heads the list of the same name.
ProductContent gymContent()
{
    ProductContent c;
    // Title and subtitle form the ProductHead section, which comes first and carries no list and
    // no picture.
    c.title = QStringLiteral("Gym Management Solutions");
    c.subtitle = QStringLiteral("Transform your fitness business with our comprehensive gym management system designed to streamline operations, track memberships, and grow your revenue.");
    c.challengesTitle = QStringLiteral("Challenges Faced by Gym Owners");
    c.challengesIntro = QStringLiteral("Are you a gym owner facing these common challenges in running your fitness center?");
    c.solutionsTitle = QStringLiteral("Our Gym Management Solutions");
    // "These problems" points back at the challenges, so the solutions have to come after them;
    // productSections() fixes that order. The sentence is repeated word for word for all four
    // products, and a new wording has to be entered in each function.
    c.solutionsIntro = QStringLiteral("Our comprehensive system solves all these problems with:");
    c.featuresTitle = QStringLiteral("Key Features of tessarivolund for Gyms");
    c.featuresIntro = QStringLiteral("Explore the powerful features that make our gym management system stand out:");
    // A bare file name without folder or host, the form that pictureUrl() turns into an address.
    // Of the four sections made from this record, the challenges are the one with a picture of
    // their own; the feature cards name theirs one by one.
    c.challengesPicture = QStringLiteral("gym-management-image2.png");
    // These lines are not paired with the solutions by position: twelve stand here against eleven
    // there, and productSections() puts the two lists into separate sections. Either list can grow
    // or shrink without touching the other.
    c.challenges = {QStringLiteral("Member details are not available or it's unclear which member has which plan and trainer"),
        QStringLiteral("Spending Rs. 150-200 per month on gym fee receipt books"),
        QStringLiteral("No clear inventory of gym equipment and product quantities"),
        QStringLiteral("Monthly progress not tracked - unclear how many new members have joined"),
        QStringLiteral("Sales records not tracked - don't know how much product has been sold"),
        QStringLiteral("Important gym documents or notes get lost or deleted"),
        QStringLiteral("Member fee records not properly tracked - unclear who has paid"),
        QStringLiteral("Monthly mistakes in fee records and unclear membership plans"),
        QStringLiteral("Gym expenses not properly tracked or categorized"),
        QStringLiteral("Cannot calculate monthly/yearly profit/loss or track income sources"),
        QStringLiteral("No system to track member attendance and workout frequency"),
        QStringLiteral("Difficulty managing trainer schedules and member-trainer assignments")};
    // Each entry is one string that holds a short name, a hyphen with a space on either side, and
    // the explanation. The list has no separate field for the name, so a new entry should keep the
    // same pattern to read like its neighbours.
    c.solutions = {QStringLiteral("Digital Member Database - Store and access all member information securely in the cloud"),
        QStringLiteral("Automated Fee Tracking - Never miss a payment date or forget balances"),
        QStringLiteral("Digital Receipts - Eliminate the need for physical receipt books"),
        QStringLiteral("Inventory Management - Track all gym equipment and products with real-time updates"),
        QStringLiteral("Sales Tracking - Record product sales and automatically update inventory"),
        QStringLiteral("Note Management - Important documents are always available and never lost"),
        QStringLiteral("Financial Reports - Get clear insights into profits, losses, and cash flow"),
        QStringLiteral("Attendance Tracking - Digital system to monitor member check-ins"),
        QStringLiteral("Trainer Management - Assign and track member-trainer relationships"),
        QStringLiteral("Cloud Backup - All your data is securely stored and accessible from anywhere"),
        QStringLiteral("24/7 Access - Manage your gym anytime, from any device")};
    // Each card is given by position: title, picture, then its lines. The first two are both
    // strings, so swapping them compiles and would show a file name as the title. The cards keep
    // the order written here through to the Features section; there are thirteen, with four or
    // five lines each, so nothing that lays them out may count on equal lengths.
    c.cards = {
        {QStringLiteral("Comprehensive Member Management"), QStringLiteral("gym-member-image.png"), {QStringLiteral("Complete member profile creation with personal details"), QStringLiteral("Track membership plans, trainers, and workout schedules"), QStringLiteral("Store emergency contact information and health notes"), QStringLiteral("Secure cloud storage for all member records"), QStringLiteral("Advanced search and filtering capabilities")}},
        {QStringLiteral("Professional Fee Management"), QStringLiteral("fee-receipt-for-gym.png"), {QStringLiteral("Generate professional gym fee receipts with multiple templates"), QStringLiteral("Track payments, due dates, and remaining balances"), QStringLiteral("Support for cash, cheque, and online payment methods"), QStringLiteral("Automatic payment reminders for upcoming dues"), QStringLiteral("Download or print receipts with one click")}},
        {QStringLiteral("Advanced Member Editing"), QStringLiteral("edit-member-gym-image.png"), {QStringLiteral("Edit all member details including personal information"), QStringLiteral("Update membership plans and trainer assignments"), QStringLiteral("Upload and change member photos easily"), QStringLiteral("Modify contact details and emergency information"), QStringLiteral("Track complete member history and progress")}},
        {QStringLiteral("Inventory Management"), QStringLiteral("inventory-gym-image.png"), {QStringLiteral("Track all gym equipment and products"), QStringLiteral("Monitor quantities and set low-stock alerts"), QStringLiteral("Record purchase dates and supplier information"), QStringLiteral("Attach product images and specifications"), QStringLiteral("Generate inventory reports")}},
        {QStringLiteral("Product Sales Tracking"), QStringLiteral("product-view-gym-image.png"), {QStringLiteral("Record product sales and automatically update inventory"), QStringLiteral("Generate sales receipts with multiple templates"), QStringLiteral("Track customer purchases and preferences"), QStringLiteral("Calculate taxes and discounts automatically"), QStringLiteral("Generate sales reports and trends")}},
        {QStringLiteral("Secure Note Management"), QStringLiteral("save-notes-for-gym-image.png"), {QStringLiteral("Upload and store important gym documents"), QStringLiteral("Supports JPG, PNG, and PDF formats"), QStringLiteral("20MB limit for images, 100MB for PDFs"), QStringLiteral("Organize notes by topic/category"), QStringLiteral("Cloud backup for all your documents")}},
        {QStringLiteral("Comprehensive Financial Tracking"), QStringLiteral("profit-loss-image.png"), {QStringLiteral("Automated profit and loss analysis reports"), QStringLiteral("Track income from memberships and product sales"), QStringLiteral("Monthly/Yearly financial summaries and trends"), QStringLiteral("Export financial data for accounting purposes"), QStringLiteral("Visual charts for easy financial understanding")}},
        {QStringLiteral("Customizable Templates"), QStringLiteral("fees-template-change-image.png"), {QStringLiteral("Multiple professional receipt templates"), QStringLiteral("Customize with your gym logo and branding"), QStringLiteral("Easy switching between template designs"), QStringLiteral("Preview templates before selection"), QStringLiteral("Automatic amount-to-words conversion")}},
        {QStringLiteral("Create All Type of Expense"), QStringLiteral("gym-expense-image.png"), {QStringLiteral("Create all type of expense of gym"), QStringLiteral("Track gym expense after years"), QStringLiteral("Generate automatic profit and loss"), QStringLiteral("View bill images and all details of the expense")}},
        {QStringLiteral("See 9+ Save Information"), QStringLiteral("show-page-image-gym.png"), {QStringLiteral("See 9+ save data of gym"), QStringLiteral("You can also edit and delete the information"), QStringLiteral("See after years and 24/7"), QStringLiteral("See with images and all save details")}},
        {QStringLiteral("Track Employee Details"), QStringLiteral("employee-track.png"), {QStringLiteral("Create employee details"), QStringLiteral("You can also edit and delete the information"), QStringLiteral("See after years and 24/7"), QStringLiteral("See with images and all save details"), QStringLiteral("See and also edit the details")}},
        {QStringLiteral("Customer Support"), QStringLiteral("customer-support-image.png"), {QStringLiteral("Fast problem solving"), QStringLiteral("24/7 customer support - raise ticket anytime"), QStringLiteral("View previous tickets anytime"), QStringLiteral("Report all types of problems and we can handle it")}},
        {QStringLiteral("Employee Attendance"), QStringLiteral("employee-attendance.png"), {QStringLiteral("Create employee attendance records"), QStringLiteral("View employee attendance at any time"), QStringLiteral("Filter employee attendance by month"), QStringLiteral("Automated reporting so it does the work for you")}},
    };
    return c;
}

// Has the same shape as gymContent() and must fill the same twelve fields. productSections() reads
// them all and does not test for empty ones, so a field left out would not drop its section but
// produce one with a blank title, a missing text or an empty list.
ProductContent hotelContent()
{
    ProductContent c;
    c.title = QStringLiteral("Hotel Management Solutions");
    c.subtitle = QStringLiteral("Streamline your hotel operations with our comprehensive management system designed specifically for hotels, resorts, and hospitality businesses.");
    c.challengesTitle = QStringLiteral("Challenges Faced by Hotel Owners");
    c.challengesIntro = QStringLiteral("Are you a hotel owner facing these common challenges in managing your property?");
    c.solutionsTitle = QStringLiteral("Our Hotel Management Solutions");
    c.solutionsIntro = QStringLiteral("Our comprehensive system solves all these problems with:");
    c.featuresTitle = QStringLiteral("Key Features of tessarivolund Hotel System");
    c.featuresIntro = QStringLiteral("Explore the powerful features that make our hotel management system stand out:");
    // Goes into the Challenges section as its picture, next to the list below. The spelling is
    // part of the file's address, so a change here has to go together with a change of the file's
    // name on the service host.
    c.challengesPicture = QStringLiteral("hotel-management-receiption.png");
    // Twelve challenges against eleven solutions, as for the gym; again the position in one list
    // says nothing about the other.
    c.challenges = {QStringLiteral("Difficulty managing guest check-ins and check-outs efficiently"),
        QStringLiteral("Manual room allocation leading to overbooking or double bookings"),
        QStringLiteral("No centralized system to track room availability and occupancy"),
        QStringLiteral("Paper-based registration forms that get lost or damaged"),
        QStringLiteral("Difficulty tracking guest preferences and special requests"),
        QStringLiteral("Manual billing processes leading to errors and delays"),
        QStringLiteral("No proper system to track hotel expenses and financial performance"),
        QStringLiteral("Difficulty managing housekeeping schedules and room status"),
        QStringLiteral("No digital record of guest ID proofs and important documents"),
        QStringLiteral("Manual inventory management leading to stockouts or overstocking"),
        QStringLiteral("No centralized staff management system"),
        QStringLiteral("Difficulty generating reports for business analysis")};
    // The name ends at the first hyphen that has spaces around it, not at the first hyphen:
    // "Electronic Check-in/Check-out - Streamline guest arrival" has two bare hyphens inside the
    // name. Code that wants to set the name apart must look for " - " with its spaces, or it would
    // cut this entry after "Check".
    c.solutions = {QStringLiteral("Digital Guest Management - Store and access all guest information securely in the cloud"),
        QStringLiteral("Automated Room Booking - Prevent overbooking with real-time room availability"),
        QStringLiteral("Electronic Check-in/Check-out - Streamline guest arrival and departure processes"),
        QStringLiteral("Digital ID Proof Storage - Securely store guest identification documents"),
        QStringLiteral("Automated Billing - Generate accurate bills and receipts instantly"),
        QStringLiteral("Housekeeping Management - Track room cleaning status in real-time"),
        QStringLiteral("Inventory Tracking - Manage hotel supplies and prevent stockouts"),
        QStringLiteral("Staff Management - Track employee schedules and performance"),
        QStringLiteral("Financial Reports - Get clear insights into revenue, expenses, and profits"),
        QStringLiteral("Cloud Backup - All your data is securely stored and accessible from anywhere"),
        QStringLiteral("24/7 Access - Manage your hotel anytime, from any device")};
    // Fifteen cards, each with five lines. The order here is the order in the Features section,
    // and no card carries a number or id of its own, so inserting one moves all the later cards by
    // one place, along with anything chosen by position.
    c.cards = {
        {QStringLiteral("Comprehensive Guest Management"), QStringLiteral("hotel-feature1.png"), {QStringLiteral("Complete guest profile creation with personal details"), QStringLiteral("Digital check-in/check-out with automatic notifications"), QStringLiteral("Track guest preferences and special requests"), QStringLiteral("Secure storage of ID proofs and documents"), QStringLiteral("Guest history tracking for personalized service")}},
        {QStringLiteral("Room & Booking Management"), QStringLiteral("hotel-feature2.png"), {QStringLiteral("Real-time room availability dashboard"), QStringLiteral("Automated room allocation to prevent overbooking"), QStringLiteral("Multiple room types with different pricing"), QStringLiteral("Calendar view of bookings and reservations"), QStringLiteral("Room status tracking (clean, dirty, maintenance)")}},
        {QStringLiteral("Housekeeping Management"), QStringLiteral("hotel-feature3.png"), {QStringLiteral("Automated housekeeping task assignment"), QStringLiteral("Real-time room status updates"), QStringLiteral("Cleaning schedule management"), QStringLiteral("Maintenance request tracking"), QStringLiteral("Performance monitoring for housekeeping staff")}},
        {QStringLiteral("Billing & Payment Processing"), QStringLiteral("hotel-billing.png"), {QStringLiteral("Automated billing with multiple payment options"), QStringLiteral("Professional receipt generation with multiple templates"), QStringLiteral("Track payments, due amounts, and refunds"), QStringLiteral("Support for cash, card, and online payments"), QStringLiteral("Tax calculation and financial reporting")}},
        {QStringLiteral("Inventory Management"), QStringLiteral("hotel-feature5.png"), {QStringLiteral("Track all hotel supplies and amenities"), QStringLiteral("Low stock alerts and automatic reordering"), QStringLiteral("Vendor management and purchase tracking"), QStringLiteral("Usage analytics to optimize inventory levels"), QStringLiteral("Barcode scanning for quick inventory updates")}},
        {QStringLiteral("Staff Management"), QStringLiteral("hotel-feature6.png"), {QStringLiteral("Employee database with complete profiles"), QStringLiteral("Shift scheduling and attendance tracking"), QStringLiteral("Performance monitoring and reviews"), QStringLiteral("Payroll integration and salary management"), QStringLiteral("Role-based access control for security")}},
        {QStringLiteral("Financial Reporting"), QStringLiteral("hotel-feature4.png"), {QStringLiteral("Daily, weekly, and monthly revenue reports"), QStringLiteral("Expense tracking and categorization"), QStringLiteral("Profit and loss statements"), QStringLiteral("Occupancy rate and revenue per room analysis"), QStringLiteral("Export financial data for accounting")}},
        {QStringLiteral("Create Hotel Sales"), QStringLiteral("hotel-sales.png"), {QStringLiteral("Track sales and Inventory"), QStringLiteral("Filter option in View sales"), QStringLiteral("Filter your sales today, week, month, year"), QStringLiteral("View profit and loss of product"), QStringLiteral("Create all type of management point in your dashboard")}},
        {QStringLiteral("Multi-Property Management"), QStringLiteral("hotel-deshboard.png"), {QStringLiteral("Manage multiple properties from one dashboard"), QStringLiteral("Centralized reporting across all locations"), QStringLiteral("Property-specific settings and configurations"), QStringLiteral("Transfer guests between properties easily"), QStringLiteral("Compare performance across properties")}},
        {QStringLiteral("Mobile Access"), QStringLiteral("hotel-mobile-access.png"), {QStringLiteral("Manage your hotel from anywhere with mobile access"), QStringLiteral("Real-time notifications for bookings and alerts"), QStringLiteral("Approval workflows for managers on the go"), QStringLiteral("Mobile check-in options for guests"), QStringLiteral("Offline mode for areas with poor connectivity")}},
        {QStringLiteral("Save Hotel Notes"), QStringLiteral("hotel-save-notes.png"), {QStringLiteral("Create hotel Notes"), QStringLiteral("View Notes 24/7 anytime"), QStringLiteral("You can also see and delete notes"), QStringLiteral("Save up to 100mb data file and image"), QStringLiteral("Multiple file type support: video, Image, Pdf, png")}},
        {QStringLiteral("Create All Type of Expense"), QStringLiteral("hotel-expensee.png"), {QStringLiteral("Create all type of expense of hotel"), QStringLiteral("Track expense after years"), QStringLiteral("Generate automatic profit and loss"), QStringLiteral("View bill images and all details of the expense"), QStringLiteral("Expense types: Rent, Electricity, Water, Salary, Repairs, etc.")}},
        {QStringLiteral("Customer Support System"), QStringLiteral("customer-support-image.png"), {QStringLiteral("Fast problem solving"), QStringLiteral("24/7 customer support - raise ticket anytime"), QStringLiteral("View previous tickets anytime"), QStringLiteral("Report all types of problems"), QStringLiteral("Track ticket status and resolutions")}},
        {QStringLiteral("Advance Booking QR Code"), QStringLiteral("hotel-qr-code.png"), {QStringLiteral("Generate QR code for advance bookings"), QStringLiteral("Scan QR code for quick check-in"), QStringLiteral("Digital advance booking management"), QStringLiteral("Track pending advance bookings"), QStringLiteral("Easy sharing and download of QR codes")}},
        {QStringLiteral("Active Support Tickets"), QStringLiteral("active-tickets.png"), {QStringLiteral("View all active support tickets"), QStringLiteral("Track ticket resolution progress"), QStringLiteral("Filter tickets by status"), QStringLiteral("View ticket history"), QStringLiteral("Quick response to customer issues")}},
    };
    return c;
}

// Has the same shape as the other product records and is reached through product(Page::Institute).
// Its cards can take their colours from the first table in cardPair(), which goes by the card's
// position in the list below.
ProductContent instituteContent()
{
    ProductContent c;
    c.title = QStringLiteral("Institute Management Solutions");
    c.subtitle = QStringLiteral("Streamline your educational institution's operations with our comprehensive management system designed specifically for institutes, schools, and tuition centers.");
    c.challengesTitle = QStringLiteral("Challenges Faced by Institute Owners");
    c.challengesIntro = QStringLiteral("Are you an institute owner facing these common challenges in running your institution?");
    c.solutionsTitle = QStringLiteral("Our Institute Management Solutions");
    // Same sentence as in the other three products. It ends in a colon because the list of
    // solutions follows it directly in the Solutions section.
    c.solutionsIntro = QStringLiteral("Our comprehensive system solves all these problems with:");
    c.featuresTitle = QStringLiteral("Key Features of tessarivolund");
    c.featuresIntro = QStringLiteral("Explore the powerful features that make our institute management system stand out:");
    // The name is passed on letter by letter: pictureUrl() escapes special characters but corrects
    // nothing, so this text has to equal the name of the file on the host.
    c.challengesPicture = QStringLiteral("isntitute-management-image-for-page.png");
    // Eleven challenges, one more than the ten solutions below. The sums in rupees are plain words
    // inside the sentences; no code here reads or formats them.
    c.challenges = {QStringLiteral("Student data is not available or student details forms get lost"),
        QStringLiteral("Difficulty managing and tracking student fee records"),
        QStringLiteral("Unable to remember fee due dates, remaining balances, or advance payments"),
        QStringLiteral("No clear records of which students have completed their courses or paid all fees"),
        QStringLiteral("Spending 100-150 rupees monthly on physical attendance registers"),
        QStringLiteral("Paying 150-200 rupees every month for institute receipt books"),
        QStringLiteral("No proper record of when fees were paid and to whom"),
        QStringLiteral("No system to track institute expenses (advancements, new products, bills, repairs)"),
        QStringLiteral("No clear picture of monthly/yearly profits or losses, income sources, or expense tracking"),
        QStringLiteral("Manual attendance tracking that's inefficient and prone to errors"),
        QStringLiteral("Important institute notes get deleted or aren't received on time")};
    // Ten entries in the same pattern as for the other products, a name, " - " and an explanation.
    c.solutions = {QStringLiteral("Digital Student Database - Store and access all student information securely in the cloud"),
        QStringLiteral("Automated Fee Tracking - Never miss a payment date or forget balances"),
        QStringLiteral("Electronic Attendance - Replace paper registers with digital tracking"),
        QStringLiteral("Course Completion Tracking - Know exactly which students have finished their courses"),
        QStringLiteral("Digital Receipts - Eliminate the need for physical receipt books"),
        QStringLiteral("Expense Management - Track all institute expenditures in one place"),
        QStringLiteral("Financial Reports - Get clear insights into profits, losses, and cash flow"),
        QStringLiteral("Note Management - Important notes are always available and never lost"),
        QStringLiteral("Cloud Backup - All your data is securely stored and accessible from anywhere"),
        QStringLiteral("24/7 Access - Manage your institute anytime, from any device")};
    // Fifteen cards with four or five lines each. With the five colour pairs of cardPair() that
    // makes three full rounds: positions 0, 5 and 10 share the first pair, and the last card, at
    // position 14, takes the fifth. A sixteenth card would start again with the first pair.
    c.cards = {
        {QStringLiteral("Comprehensive Student Management"), QStringLiteral("institute-deshboard-image.png"), {QStringLiteral("Complete student profile creation with all personal details"), QStringLiteral("Advanced student data editing with our edit student form system"), QStringLiteral("Track roll numbers, parent information, and contact details"), QStringLiteral("Batch time management and course enrollment tracking"), QStringLiteral("Secure cloud storage for all student records")}},
        {QStringLiteral("Professional Fee Management"), QStringLiteral("edit-template-image22.png"), {QStringLiteral("Generate professional student fee receipts with multiple templates"), QStringLiteral("Track payments, due dates, and remaining balances"), QStringLiteral("Support for cash, cheque, and online payment methods"), QStringLiteral("Automatic GST calculation and financial reporting"), QStringLiteral("Download or print receipts with one click")}},
        {QStringLiteral("Digital Attendance System"), QStringLiteral("students-attendance-image.png"), {QStringLiteral("Interactive time slot attendance interface"), QStringLiteral("Mark present, absent, leave, or holiday status"), QStringLiteral("Date-specific attendance tracking with calendar integration"), QStringLiteral("Batch-wise student attendance management"), QStringLiteral("Export attendance reports for record-keeping")}},
        {QStringLiteral("Advanced Student Editing"), QStringLiteral("edit-student-image.png"), {QStringLiteral("Edit all student details including personal information"), QStringLiteral("Update course enrollment and batch timings"), QStringLiteral("Upload and change student photos easily"), QStringLiteral("Modify contact details and emergency information"), QStringLiteral("Track complete student academic history")}},
        {QStringLiteral("Fee Receipt Generation"), QStringLiteral("template1.png"), {QStringLiteral("Create professional student fee receipts in minutes"), QStringLiteral("Multiple customizable receipt templates"), QStringLiteral("Automatic amount-to-words conversion"), QStringLiteral("Track payment methods and collected by information"), QStringLiteral("Save receipts digitally or print physical copies")}},
        {QStringLiteral("Secure Note Management"), QStringLiteral("save-notes-image.png"), {QStringLiteral("Upload and store important institute documents"), QStringLiteral("Supports JPG, PNG, and PDF formats"), QStringLiteral("20MB limit for images, 100MB for PDFs"), QStringLiteral("Organize notes by topic/category"), QStringLiteral("Cloud backup for all your documents")}},
        {QStringLiteral("Comprehensive Financial Tracking & Reports"), QStringLiteral("profit-loss-image.png"), {QStringLiteral("Automated profit and loss analysis reports"), QStringLiteral("Track income from fees and all institute expenses"), QStringLiteral("Monthly/Yearly financial summaries and trends"), QStringLiteral("Export financial data for accounting purposes"), QStringLiteral("Visual charts for easy financial understanding")}},
        {QStringLiteral("Automated Fee Reminders & Alerts"), QStringLiteral("fee-reminder-list-image.png"), {QStringLiteral("Customizable fee reminder system"), QStringLiteral("Set automatic alerts for upcoming due dates"), QStringLiteral("Track pending payments and send notifications"), QStringLiteral("View complete history of sent reminders"), QStringLiteral("Multiple reminder templates for different scenarios")}},
        {QStringLiteral("Course Completion & Student Progress Tracking"), QStringLiteral("complate-student-image.png"), {QStringLiteral("Monitor student course completion status"), QStringLiteral("Track academic progress and performance"), QStringLiteral("Generate completion certificates automatically"), QStringLiteral("Identify students at risk of dropping out"), QStringLiteral("Alumni tracking and follow-up system")}},
        {QStringLiteral("Also create a student visit record"), QStringLiteral("view-institute-visitor.png"), {QStringLiteral("Monitor student visit record"), QStringLiteral("View all details of students who visit in your institute"), QStringLiteral("You can filter by date like today, week, month, year and by date also"), QStringLiteral("You can see in any time any date"), QStringLiteral("The money you spend on the visit form will also be saved.")}},
        {QStringLiteral("Create All Type of expense"), QStringLiteral("expensee-image.png"), {QStringLiteral("Create all type of expense of institute"), QStringLiteral("Track academic expense afters of years"), QStringLiteral("Generate automatic profit and loss"), QStringLiteral("View bill images and all details of the expense")}},
        {QStringLiteral("See 9+ Save Information"), QStringLiteral("show-page-image.png"), {QStringLiteral("See 9+ save data of institute"), QStringLiteral("You can also edit and delete the information"), QStringLiteral("See afters of year and 24*7"), QStringLiteral("See with images and all save details")}},
        {QStringLiteral("Track Employee Details"), QStringLiteral("employee-track.png"), {QStringLiteral("Create employee details"), QStringLiteral("You can also edit and delete the information"), QStringLiteral("See afters of year and 24*7"), QStringLiteral("See with images and all save details"), QStringLiteral("See and also edit the details")}},
        {QStringLiteral("Customer Support"), QStringLiteral("customer-support-image.png"), {QStringLiteral("Fast problem solving"), QStringLiteral("24*7 customer support anytime you can raise ticket"), QStringLiteral("See Previews ticket in anytime"), QStringLiteral("Tell all type of problem and we can handle it")}},
        {QStringLiteral("Employee Attendance"), QStringLiteral("employee-attendance.png"), {QStringLiteral("You can create Employee Attendance"), QStringLiteral("You can view Employee attendance in any time"), QStringLiteral("You can also filter the employee attendance by months"), QStringLiteral("Our system does everything automatically and gives it to you")}},
    };
    return c;
}

// Has the same shape as the other product records and is reached through product(Page::Library).
// cardPair() keeps a separate colour table for this page.
ProductContent libraryContent()
{
    ProductContent c;
    c.title = QStringLiteral("Library Management Solutions");
    c.subtitle = QStringLiteral("Transform your library operations with our comprehensive management system designed for modern libraries of all sizes.");
    c.challengesTitle = QStringLiteral("Challenges Faced by Library Owners");
    c.challengesIntro = QStringLiteral("Are you a library owner facing these common challenges in managing your library?");
    c.solutionsTitle = QStringLiteral("Our Library Management Solutions");
    c.solutionsIntro = QStringLiteral("Our comprehensive system solves all these problems with:");
    c.featuresTitle = QStringLiteral("Key Features of tessarivolund Library System");
    c.featuresIntro = QStringLiteral("Explore the powerful features that make our library management system stand out:");
    // The picture of the Challenges section, again as a bare file name. The library's cards below
    // name their own pictures and do not fall back on this one.
    c.challengesPicture = QStringLiteral("library-problem-image.png");
    // Twelve challenges. Each is a finished sentence fragment without a full stop, like the
    // entries of the other products, so the lists look alike when the pages are compared.
    c.challenges = {QStringLiteral("Manual record-keeping leads to lost or misplaced member information"),
        QStringLiteral("Difficulty tracking which books are checked out and when they're due"),
        QStringLiteral("No system to manage late fees and overdue books effectively"),
        QStringLiteral("Paper-based systems make it hard to track book inventory"),
        QStringLiteral("Membership fees and payments are recorded inconsistently"),
        QStringLiteral("No digital catalog makes it hard for members to find books"),
        QStringLiteral("Time-consuming manual processes for checking books in and out"),
        QStringLiteral("No proper system to track damaged or lost books"),
        QStringLiteral("Difficulty generating reports on library usage and popular titles"),
        QStringLiteral("No automated reminders for overdue books or membership renewals"),
        QStringLiteral("Challenges managing multiple branches or locations"),
        QStringLiteral("No centralized system for managing e-books and digital resources")};
    // Here the two lists do run side by side, twelve against twelve and by topic: the third
    // challenge is about late fees and the third solution is Late Fee Calculation.
    // productSections() does not rely on this, so the match is only a help to the reader, but a
    // new entry is best added at the same place in both.
    c.solutions = {QStringLiteral("Digital Member Management - Store and access all member information securely in the cloud"),
        QStringLiteral("Automated Book Tracking - Know exactly which books are checked out and when they're due"),
        QStringLiteral("Late Fee Calculation - Automatic calculation and tracking of overdue fines"),
        QStringLiteral("Comprehensive Inventory - Complete digital catalog of all books and resources"),
        QStringLiteral("Membership Fee Management - Track payments, due dates, and remaining balances"),
        QStringLiteral("Online Catalog - Members can search for books from any device"),
        QStringLiteral("Barcode Scanning - Quick and easy book check-in/check-out"),
        QStringLiteral("Damage/Loss Tracking - Record and manage inventory issues"),
        QStringLiteral("Advanced Reporting - Generate usage statistics and popular title reports"),
        QStringLiteral("Automated Reminders - Email/SMS notifications for overdue books and renewals"),
        QStringLiteral("Multi-Branch Support - Manage multiple locations from one system"),
        QStringLiteral("Digital Resource Management - Track e-books and online materials")};
    // Thirteen cards. Some of their pictures also appear on other pages: employee-track.png and
    // employee-attendance.png with the gym and the institute, expensee-image.png with the
    // institute, hotel-save-notes.png with the hotel, and customer-support-image.png with all
    // three others. Replacing such a file on the host therefore changes more than this page, while
    // giving a new name here changes this page alone.
    c.cards = {
        {QStringLiteral("Comprehensive Member Management"), QStringLiteral("library-feature1.png"), {QStringLiteral("Complete member profile creation with all personal details"), QStringLiteral("Advanced member data editing with our edit member form system"), QStringLiteral("Track membership types, fees, and expiration dates"), QStringLiteral("Upload and store member photos for identification"), QStringLiteral("Secure cloud storage for all member records")}},
        {QStringLiteral("Book Inventory Management"), QStringLiteral("library-feature2.png"), {QStringLiteral("Add new books with complete details (title, author, ISBN, etc.)"), QStringLiteral("Track book quantities, locations, and availability status"), QStringLiteral("Categorize books by genre, subject, or reading level"), QStringLiteral("Upload book cover images for visual identification"), QStringLiteral("Generate barcodes for quick scanning")}},
        {QStringLiteral("Book Loan Management"), QStringLiteral("library-feature3.png"), {QStringLiteral("Check books in and out with our issue/return system"), QStringLiteral("Set custom loan periods for different member types"), QStringLiteral("Automatic due date calculation"), QStringLiteral("Track loan history for each book and member"), QStringLiteral("Reservation system for popular titles")}},
        {QStringLiteral("Fee & Fine Management"), QStringLiteral("library-feature4.png"), {QStringLiteral("Customizable membership fee structures"), QStringLiteral("Automatic late fee calculation based on your rules"), QStringLiteral("Track payments and outstanding balances"), QStringLiteral("Generate professional receipts for all transactions"), QStringLiteral("Multiple payment method support (cash, card, online)")}},
        {QStringLiteral("Analytics & Profit Loss"), QStringLiteral("library-feature5.png"), {QStringLiteral("Generate fees receipt"), QStringLiteral("see profit and loss of library"), QStringLiteral("filter the profit and loss"), QStringLiteral("see all reports and source of imcome and expensee"), QStringLiteral("view all details of expensee")}},
        {QStringLiteral("Digital Catalog & Search"), QStringLiteral("library-feature6.png"), {QStringLiteral("Members can search the catalog online"), QStringLiteral("Filter by title, author, genre, or availability"), QStringLiteral("View book details and cover images"), QStringLiteral("Check availability and place holds"), QStringLiteral("Mobile-friendly interface")}},
        {QStringLiteral("Automated Notifications"), QStringLiteral("library-feature7.png"), {QStringLiteral("Automatic due date reminders"), QStringLiteral("Overdue notices with fine calculations"), QStringLiteral("Membership renewal reminders"), QStringLiteral("Hold availability notifications"), QStringLiteral("Customizable message templates")}},
        {QStringLiteral("Create All Type of expense"), QStringLiteral("expensee-image.png"), {QStringLiteral("Create all type of expense of institute"), QStringLiteral("Track academic expense afters of years"), QStringLiteral("Generate automatic profit and loss"), QStringLiteral("View bill images and all details of the expense")}},
        {QStringLiteral("Save Library Notes"), QStringLiteral("hotel-save-notes.png"), {QStringLiteral("Create Library Notes"), QStringLiteral("view Notes in 24*7 in year"), QStringLiteral("You can also see and delete notes"), QStringLiteral("you can save up to 100mb data file and image"), QStringLiteral("multiple file type like video,Image,Pdf,png")}},
        {QStringLiteral("View Fees Recoard"), QStringLiteral("library-feature10.png"), {QStringLiteral("full access control of fee recoard"), QStringLiteral("view all type of member fees image"), QStringLiteral("you can check after of year in anytime"), QStringLiteral("view filter receipt like date,month,week,year"), QStringLiteral("view ,delete and share fees receipt")}},
        {QStringLiteral("Track Employee Details"), QStringLiteral("employee-track.png"), {QStringLiteral("Create employee details"), QStringLiteral("You can also edit and delete the information"), QStringLiteral("See afters of year and 24*7"), QStringLiteral("See with images and all save details"), QStringLiteral("See and also edit the details")}},
        {QStringLiteral("Customer Support"), QStringLiteral("customer-support-image.png"), {QStringLiteral("fast problem solving"), QStringLiteral("24*7 customer support anytime you can raise ticket"), QStringLiteral("see Previews ticket in anytime"), QStringLiteral("tell all type of problem and we can handle it")}},
        {QStringLiteral("Employee Attendance"), QStringLiteral("employee-attendance.png"), {QStringLiteral("you can create Employee Attendance"), QStringLiteral("You can view Employee attendance in any time"), QStringLiteral("you can also filter the employee attendance by months"), QStringLiteral("Our system does everything automatically and gives it to you")}},
    };
    return c;
}

// Single source of the address in the policy texts. It is asked for only while a policy is being
// written out, and policy() does that once per run. An address that AppServices changes later does
// not reach texts already built, so the right one must be available before the first call of
// policy() or sections().
QString contactEmail() { return AppServices::supportEmail(); }

// Writes out the terms, twelve sections in reading order. policy() keeps the result and returns it
// not only for the terms page but for every page other than Privacy and Payment.
PolicyContent termsContent()
{
    PolicyContent c;
    c.title = QStringLiteral("Terms and Conditions");
    // Each section lists its values by position: title, text, bullet lines, a flag, then
    // subsections; a subsection has a title, a text and bullet lines. Empty braces hold the place
    // of an unused list so that the values after it stay in line. Two line breaks inside a text
    // separate paragraphs within a single string. The numbers 3.1 to 3.3 are typed into the titles
    // because User Responsibilities stands third, so a section inserted before it means
    // renumbering them by hand.
    c.sections = {
        {QStringLiteral("Acceptance of Terms"),
         QStringLiteral("By accessing or using Tessarivolund you agree to be bound by these Terms and Conditions. If you do not agree with any part of them, you may not use the service."), {}, false, {}},
        {QStringLiteral("Description of Service"),
         QStringLiteral("Tessarivolund provides cloud-based data management for businesses such as institutes, hotels, gyms and libraries, including secure data storage, management tools and analytics."), {}, false, {}},
        {QStringLiteral("User Responsibilities"), QString(), {}, false,
         {{QStringLiteral("3.1 Account Security"),
           QStringLiteral("You are responsible for keeping your account credentials confidential and for all activity that takes place under your account."), {}},
          {QStringLiteral("3.2 Data Accuracy"),
           QStringLiteral("You alone are responsible for the accuracy, quality and legality of the data you upload to the service."), {}},
          {QStringLiteral("3.3 Prohibited Activities"), QStringLiteral("You agree not to:"),
           {QStringLiteral("Use the service for any illegal purpose"),
            QStringLiteral("Upload content that infringes the intellectual property of others"),
            QStringLiteral("Attempt to gain unauthorised access to the service or its systems"),
            QStringLiteral("Disrupt or interfere with the operation of the service")}}}},
        {QStringLiteral("Service Availability and Maintenance"),
         QStringLiteral("The service may be interrupted from time to time for scheduled or emergency maintenance. Where reasonable, we give advance notice of scheduled work.\n\nWe aim to keep the service available at all hours but cannot guarantee uninterrupted availability."), {}, false, {}},
        {QStringLiteral("Data Privacy and Security"),
         QStringLiteral("We protect your data with industry-standard measures, but no method of transmission or storage is completely secure.\n\nBy using the service you acknowledge our Privacy Policy, which describes how we handle your information."), {}, false, {}},
        {QStringLiteral("Payment and Billing"),
         QStringLiteral("Fees for paid services are due as agreed at purchase and are not refundable except where required by law or stated in our Payment Policy."), {}, false, {}},
        {QStringLiteral("Intellectual Property"),
         QStringLiteral("The service and its original content, features and functionality remain the property of Tessarivolund. Using the service grants you no rights in them."), {}, false, {}},
        {QStringLiteral("Termination"),
         QStringLiteral("We may suspend or terminate your account immediately and without prior notice, for example if you breach these terms.\n\nOn termination your right to use the service ends at once."), {}, false, {}},
        {QStringLiteral("Limitation of Liability"),
         QStringLiteral("Tessarivolund, its directors, employees and partners are not liable for any indirect, incidental, special, consequential or punitive damages arising from your use of the service."), {}, false, {}},
        {QStringLiteral("Changes to Terms"),
         QStringLiteral("We may change these terms at any time. Changes are announced on this page with a new \"Last Updated\" date.\n\nContinuing to use the service after a change means you accept the revised terms."), {}, false, {}},
        {QStringLiteral("Governing Law"),
         QStringLiteral("These terms are governed by the laws of the place where Tessarivolund is established, without regard to its conflict-of-law rules."), {}, false, {}},
        {QStringLiteral("Contact Us"),
         QStringLiteral("If you have any questions about these Terms and Conditions, please contact us at %1.").arg(contactEmail()), {}, false, {}},
    };
    return c;
}

// Writes out the privacy policy, ten sections, in the same form as the terms. The address is
// filled in here with arg(), so the finished text contains no %1 any more.
PolicyContent privacyContent()
{
    PolicyContent c;
    c.title = QStringLiteral("Privacy Policy");
    // A section may combine a text with bullets or with subsections. "Information We Collect" has
    // a text, no bullets and two subsections, whose own text is empty because their bullets, four
    // and three of them, say it all. Code that walks this list must accept an empty text at both
    // levels.
    c.sections = {
        {QStringLiteral("Introduction"),
         QStringLiteral("Tessarivolund is committed to protecting your privacy. This policy explains how we collect, use, disclose and safeguard your information when you use our website and services."), {}, false, {}},
        {QStringLiteral("Information We Collect"),
         QStringLiteral("We collect information that you give us directly and information that is gathered automatically when you use the services."), {}, false,
         {{QStringLiteral("Personal Information"), QString(),
           {QStringLiteral("Contact data: name, e-mail address, phone number and business address"),
            QStringLiteral("Account data: user name, password and security questions"),
            QStringLiteral("Payment data: card details and billing address, handled by our payment processors"),
            QStringLiteral("Business information: name, type, size and operations of your business")}},
          {QStringLiteral("Non-Personal Information"), QString(),
           {QStringLiteral("Usage data: how you use the services"),
            QStringLiteral("Technical data: IP address, browser and device information"),
            QStringLiteral("Cookies and similar technologies")}}}},
        {QStringLiteral("How We Use Your Information"), QStringLiteral("We use the information we collect in the following ways:"),
         {QStringLiteral("To provide, operate and maintain our services"), QStringLiteral("To improve and personalise the services"),
          QStringLiteral("To understand and analyse how the services are used"), QStringLiteral("To develop new products and features"),
          QStringLiteral("To communicate with you about your account and updates"), QStringLiteral("To process your transactions and orders"),
          QStringLiteral("To find and prevent fraud"), QStringLiteral("To comply with the law and enforce our terms")}, false, {}},
        {QStringLiteral("How We Share Your Information"), QStringLiteral("We do not sell your information. We share it only in these cases:"),
         {QStringLiteral("With service providers such as our payment gateway, who act on our behalf"),
          QStringLiteral("In a business transfer such as a merger or acquisition"),
          QStringLiteral("When the law requires us to"), QStringLiteral("To protect our rights, property or safety and those of our users")}, false, {}},
        {QStringLiteral("Data Security"), QStringLiteral("We protect your information with technical and organisational measures:"),
         {QStringLiteral("Encryption in transit with TLS 1.2 or later"), QStringLiteral("Encryption at rest with AES-256"),
          QStringLiteral("Regular security audits and penetration tests"), QStringLiteral("Role-based access control"),
          QStringLiteral("Secure development practices and staff training")}, false, {}},
        {QStringLiteral("Data Retention"), QStringLiteral("We keep your information only as long as it is needed:"),
         {QStringLiteral("To provide the services to you"), QStringLiteral("To meet legal duties such as tax and accounting"),
          QStringLiteral("To resolve disputes and enforce our agreements"), QStringLiteral("For other legitimate business purposes")}, false, {}},
        {QStringLiteral("Your Privacy Rights"), QStringLiteral("Depending on where you live, you have these rights over your information:"),
         {QStringLiteral("Access: ask for a copy of your information"), QStringLiteral("Correction: have inaccurate information corrected"),
          QStringLiteral("Deletion: ask us to delete your information"), QStringLiteral("Restriction: limit how we use your information"),
          QStringLiteral("Objection: object to certain uses of your information"), QStringLiteral("Portability: receive your information in a portable form")}, false, {}},
        {QStringLiteral("Children's Privacy"),
         QStringLiteral("Our services are not meant for children under 16. If we learn that we hold information from a child under 16, we delete it at once."), {}, false, {}},
        {QStringLiteral("Changes to This Privacy Policy"),
         QStringLiteral("We post any changes to this policy on this page with a new \"Last Updated\" date. Please review the policy from time to time."), {}, false, {}},
        {QStringLiteral("Contact Us"), QStringLiteral("If you have any questions about this Privacy Policy, please contact us:"),
         {QStringLiteral("By e-mail: %1").arg(contactEmail())}, false, {}},
    };
    return c;
}

// Writes out the payment policy, eight sections. It is the one policy that also fills
// importantNote, which gives its page a third block after the hero and the sections.
PolicyContent paymentContent()
{
    PolicyContent c;
    c.title = QStringLiteral("Payment Return Policy");
    // The flag in fourth place is true for one section only, "How to Request a Refund", whose
    // lines are steps to follow in order; its bullets should not be sorted or regrouped. The
    // address is filled in twice, in the first of those steps and in the last section. The periods
    // for refunds are wording that no code here computes with, and "48-72 hours" stands in two
    // bullets that need changing together.
    c.sections = {
        {QStringLiteral("About Tessarivolund"),
         QStringLiteral("Tessarivolund is a secure cloud platform where institutes, hotels, gyms and libraries store, manage and reach their data, with management tools, data privacy and support at any hour."), {}, false, {}},
        {QStringLiteral("Payment Processing"), QStringLiteral("All payments are processed through secure payment gateways. We accept:"),
         {QStringLiteral("Credit and debit cards of the major networks"), QStringLiteral("Bank transfers"), QStringLiteral("Digital wallets"),
          QStringLiteral("Other approved payment methods")}, false, {}},
        {QStringLiteral("Refund Policy"), QStringLiteral("We offer a transparent refund process for our customers:"),
         {QStringLiteral("A failed payment or a wrongly deducted amount is refunded automatically within 48-72 hours"),
          QStringLiteral("Other refund requests must be made within 7 days of the payment"),
          QStringLiteral("Approved refunds are processed within 48-72 hours"),
          QStringLiteral("Refunds are returned to the method used for the payment"),
          QStringLiteral("Payment processing fees may be deducted from the refund")}, false, {}},
        {QStringLiteral("Non-Refundable Items"), QStringLiteral("The following are not eligible for refunds:"),
         {QStringLiteral("Services that have already been used in full"), QStringLiteral("Custom development work that has already begun"),
          QStringLiteral("Purchases made in promotions or with non-refundable discounts")}, false, {}},
        {QStringLiteral("How to Request a Refund"), QStringLiteral("To request a refund, please follow these steps:"),
         {QStringLiteral("Write to customer support at %1").arg(contactEmail()),
          QStringLiteral("Give your account details and the payment reference"), QStringLiteral("State the reason for the refund"),
          QStringLiteral("Expect an answer within 24 hours")}, true, {}},
        {QStringLiteral("Processing Time"), QStringLiteral("Once your refund is approved:"),
         {QStringLiteral("Credit and debit cards: 1-3 business days"), QStringLiteral("Bank transfers: 2-7 business days"),
          QStringLiteral("Digital wallets: usually within 24 hours")}, false, {}},
        {QStringLiteral("Policy Changes"),
         QStringLiteral("We may change this policy at any time. Changes are posted on this page with a new effective date, and continuing to use the service means you accept them."), {}, false, {}},
        {QStringLiteral("Contact Us"), QStringLiteral("If you have any questions about our Payment Return Policy, please contact us:"),
         {QStringLiteral("By e-mail: %1").arg(contactEmail())}, false, {}},
    };
    // Kept apart from the sections because it becomes a block of its own: policySections() appends
    // it after them when it is not empty. The terms and the privacy policy leave it empty and so
    // get no such block. A policy gains one simply by setting this field.
    c.importantNote = QStringLiteral(
        "Using the service while a refund request is being evaluated may reduce the refund. Partial refunds follow the actual usage of the service and its duration.");
    return c;
}

} // namespace

// Returns the record of a business page by reference. The record lives until the program ends, so
// a caller may keep the reference and need not copy the lists.
const ProductContent &product(Page page)
{
    // The first call writes out all four records, whichever page it asks for; later calls only
    // choose among them. C++ makes this initialisation run once even when several threads arrive
    // together. The four functions read no settings, so it makes no difference when that first
    // call happens.
    static const ProductContent gym = gymContent(), hotel = hotelContent(), institute = instituteContent(), library = libraryContent();
    switch (page) {
    case Page::Hotel: return hotel;
    case Page::Institute: return institute;
    case Page::Library: return library;
    // Serves the gym and also every page that is not a product, such as Home or About. A new
    // business kind without a case above would therefore show the gym's texts rather than nothing,
    // which is easy to miss.
    default: return gym;
    }
}

// Gives the two colours of the card at a position in a product's list. The pairs repeat after the
// fifth card, so a list of any length gets colours. Positions count from 0 and must not be
// negative: in C++ -1 % 5 is -1, which lies outside the table. Pages other than Library all get
// the institute's pairs.
QList<QColor> cardPair(Page page, int position)
{
    // Five pairs. The 5 in the return statement is this length written out, so both tables must
    // keep five rows, or that number has to change with them.
    static const QList<QList<QColor>> institute = {
        {Tokens::Public::cyan, Tokens::Public::blue}, {Tokens::Public::sky, Tokens::Public::indigo},
        {Tokens::Public::blue, Tokens::Public::purple}, {Tokens::Public::purple, Tokens::Public::magenta},
        {Tokens::Public::indigo, Tokens::Public::violet}};
    // Equals the table above at positions 1, 2 and 4; only positions 0 and 3 differ, where the
    // library uses purple with magenta and magenta with pink. A change to one of the shared pairs
    // has to be made in both tables if the pages are to stay alike.
    static const QList<QList<QColor>> library = {
        {Tokens::Public::purple, Tokens::Public::magenta}, {Tokens::Public::sky, Tokens::Public::indigo},
        {Tokens::Public::blue, Tokens::Public::purple}, {Tokens::Public::magenta, Tokens::Public::pink},
        {Tokens::Public::indigo, Tokens::Public::violet}};
    // For the library's last card, position 12, this takes 12 % 5 = 2, the pair blue and purple.
    // For the institute's last card, position 14, it takes 14 % 5 = 4, indigo and violet. The
    // choice between the tables copies neither of them; only the chosen pair is returned by value,
    // and a QList shares its data when copied, so that costs little.
    return (page == Page::Library ? library : institute).at(position % 5);
}

// Returns a policy by reference, on the same plan as product(): the texts are built once and stay
// until the program ends.
const PolicyContent &policy(Page page)
{
    // All three policies are built together on the first call. This is the moment when
    // contactEmail() is read, so even a first request for the terms fixes the address in the
    // privacy and payment texts as well.
    static const PolicyContent terms = termsContent(), privacy = privacyContent(), payment = paymentContent();
    // Reads from left to right: Privacy, then Payment, and the terms for everything else. A page
    // that is no policy gets the terms too, so callers should ask only for the three policy pages.
    return page == Page::Privacy ? privacy : page == Page::Payment ? payment : terms;
}

// The cards of the business kinds take the kinds' own spelling as their id.
const PermissionTexts &permissionTexts()
{
    // The third row names storage while the third request is for the phone,
    // as the login screen asks them.
    static const PermissionTexts texts{
        QStringLiteral("Permissions Required"),
        QStringLiteral("We need the following permissions to provide the best experience:"),
        QStringLiteral("Grant Permissions"),
        {{SiteIcons::camera, QStringLiteral("Camera"), QStringLiteral("For document scanning and QR codes")},
         {SiteIcons::notifications, QStringLiteral("Notifications"), QStringLiteral("For important updates and alerts")},
         {SiteIcons::storage, QStringLiteral("Storage"), QStringLiteral("For saving files and documents")}},
    };
    // The reference points to the static above and stays valid for the whole run, so the panel
    // that shows the rows may hold on to it.
    return texts;
}

// The cards in the order they are paged through, ten in all. Position 0 introduces the product, 1
// to 4 are the business kinds, 5 to 7 the policies, 8 the login and 9 the registration. An index
// into this list is the only thing that numbers a card, so inserting one shifts the index of all
// that follow, and code that remembers an index has to be checked.
const QList<OnboardingCard> &onboardingCards()
{
    // The values go by position: id, title, subtitle, text, icon, colour pair, label of the
    // forward button, then label, icon and target of the card's own link. The forward label is
    // stored with the card and not worked out from its place: nine cards say "Next" and the last
    // says "Get Started". If a card is added after the registration, both labels need changing by
    // hand. The ids of the business cards are fetched once, when the list is first built.
    static const QList<OnboardingCard> cards = {
        {QStringLiteral("about"), QStringLiteral("About Tessarivolund"), QStringLiteral("Complete business management solutions"),
         QStringLiteral("Tessarivolund provides fully secure data handling for hotels, institutes, libraries, and gyms. Your data is visible only to you \u2014 we guarantee complete privacy and security."),
         SiteIcons::business, {Tokens::Public::cyan, Tokens::Public::blue}, QStringLiteral("Next"),
         QStringLiteral("See Full About & Contact"), SiteIcons::infoOutline, Target::About},
        {BusinessKinds::category(BusinessKind::Institute), QStringLiteral("Institute Management"), QStringLiteral("Streamline educational institution operations"),
         QStringLiteral("Comprehensive management system for institutes, schools, and tuition centres with student tracking, fee management, digital attendance and 35+ management tools."),
         SiteIcons::school, {Tokens::Public::sky, Tokens::Public::indigo}, QStringLiteral("Next"),
         QStringLiteral("View Institute Management"), SiteIcons::school, Target::Institute},
        {BusinessKinds::category(BusinessKind::Gym), QStringLiteral("Gym Management"), QStringLiteral("Transform your fitness business"),
         QStringLiteral("Complete gym management system designed to streamline operations, track memberships, and grow your revenue with member & fee management and 35+ management tools."),
         SiteIcons::fitness, {Tokens::Public::blue, Tokens::Public::purple}, QStringLiteral("Next"),
         QStringLiteral("View Gym Management"), SiteIcons::fitness, Target::Gym},
        {BusinessKinds::category(BusinessKind::Hotel), QStringLiteral("Hotel Management"), QStringLiteral("Streamline hotel operations"),
         QStringLiteral("Comprehensive management system for hotels, resorts, and hospitality businesses with guest management, room booking, and billing and 35+ management tools."),
         SiteIcons::hotel, {Tokens::Public::indigo, Tokens::Public::violet}, QStringLiteral("Next"),
         QStringLiteral("View Hotel Management"), SiteIcons::hotel, Target::Hotel},
        {BusinessKinds::category(BusinessKind::Library), QStringLiteral("Library Management"), QStringLiteral("Transform library operations"),
         QStringLiteral("Modern library management system for all sizes with book tracking, member management, and digital catalogue features and 35+ management tools."),
         SiteIcons::books, {Tokens::Public::purple, Tokens::Public::magenta}, QStringLiteral("Next"),
         QStringLiteral("View Library Management"), SiteIcons::books, Target::Library},
        {QStringLiteral("terms"), QStringLiteral("Terms & Conditions"), QStringLiteral("Please read and understand our terms"),
         QStringLiteral("By using our services, you agree to our Terms & Conditions which outline user responsibilities, service usage guidelines, and legal agreements."),
         SiteIcons::gavel, {Tokens::Public::pink, Tokens::Public::magenta}, QStringLiteral("Next"),
         QStringLiteral("Read Terms & Conditions"), SiteIcons::gavel, Target::Terms},
        {QStringLiteral("payment"), QStringLiteral("Payment Policy"), QStringLiteral("Transparent payment and refund policies"),
         QStringLiteral("Clear payment processing, refund policies, and transparent financial terms for all our services."),
         SiteIcons::creditCard, {Tokens::Public::payGreen, Tokens::Public::payGreenDark}, QStringLiteral("Next"),
         QStringLiteral("View Payment Policy"), SiteIcons::creditCard, Target::Payment},
        {QStringLiteral("privacy"), QStringLiteral("Privacy Policy"), QStringLiteral("Your data security is our priority"),
         QStringLiteral("We protect your business data with industry-standard encryption and follow strict privacy guidelines to ensure your information remains confidential."),
         SiteIcons::shield, {Tokens::Public::policyPurple, Tokens::Public::policyPurpleDark}, QStringLiteral("Next"),
         QStringLiteral("Read Privacy Policy"), SiteIcons::shield, Target::Privacy},
        {QStringLiteral("login"), QStringLiteral("Login to Your Account"), QStringLiteral("Access your dashboard"),
         QStringLiteral("Already have an account? Login to access your business dashboard with all management tools and features."),
         SiteIcons::login, {Tokens::Public::loginBlue, Tokens::primaryDark}, QStringLiteral("Next"),
         QStringLiteral("Go to Login"), SiteIcons::login, Target::Login},
        {QStringLiteral("register"), QStringLiteral("Register Your Business"), QStringLiteral("Start your digital transformation"),
         QStringLiteral("Create your account and choose your business category. We'll guide you through the setup process step by step."),
         SiteIcons::personAdd, {Tokens::Public::registerPink, Tokens::Public::registerPinkDark}, QStringLiteral("Get Started"),
         QStringLiteral("Register Now"), SiteIcons::personAdd, Target::Register},
    };
    // Callers get the one shared list, not a copy, so a reference to a card or its text stays good
    // for as long as the program runs.
    return cards;
}

// The three figures under "Why Choose Us" on the about page. aboutSections() copies the list into
// the Figures section, so a figure added here appears there without further changes.
const QList<Figure> &aboutFigures()
{
    // Each row holds an icon, the figure, its label and a sentence about it. The figure is a
    // string on purpose of its form: "10000+", "100%" and "24/7" do not all read as numbers, so a
    // display that counts up would have to take them apart first and cope with the last one.
    static const QList<Figure> figures = {
        {SiteIcons::people, QStringLiteral("10000+"), QStringLiteral("Happy Users"), QStringLiteral("Join our growing community of satisfied customers")},
        {SiteIcons::security, QStringLiteral("100%"), QStringLiteral("Data Security"), QStringLiteral("Your data security is our top priority")},
        {SiteIcons::supportAgent, QStringLiteral("24/7"), QStringLiteral("Customer Support"), QStringLiteral("Our dedicated support team is available")},
    };
    return figures;
}

// Cards for the first of the two grids on the about page. They use the same record as the product
// cards, so whatever draws a feature card can take these too.
const QList<FeatureCard> &aboutFeatures()
{
    // Title, picture and lines by position, as in the product lists. The three cards have four
    // lines each.
    static const QList<FeatureCard> cards = {
        {QStringLiteral("Complete Data Management"), QStringLiteral("about--image3.jpg"),
         {QStringLiteral("Secure cloud storage for all your business data"), QStringLiteral("Organized, searchable database for quick access"),
          QStringLiteral("Role-based access controls for security"), QStringLiteral("Automatic backups to prevent data loss")}},
        {QStringLiteral("Financial Tracking"), QStringLiteral("about-image4.jpg"),
         {QStringLiteral("Automated payment tracking and reminders"), QStringLiteral("Professional receipt generation"),
          QStringLiteral("Expense management with categorization"), QStringLiteral("Profit/loss analysis and reporting")}},
        {QStringLiteral("Attendance & Membership"), QStringLiteral("about-image5.jpg"),
         {QStringLiteral("Digital attendance tracking"), QStringLiteral("Membership management with renewals"),
          QStringLiteral("Customizable check-in systems"), QStringLiteral("Usage analytics and reports")}},
    };
    return cards;
}

// Cards for the second grid of the about page, one per business kind. They are separate from the
// product records: editing the gym's features does not change what the about page says about gyms,
// and a new business kind needs a card here as well.
const QList<FeatureCard> &aboutIndustries()
{
    // Four cards with four lines each, in the order institutes, gyms, hotels, libraries, the same
    // order as the business cards of the onboarding.
    static const QList<FeatureCard> cards = {
        {QStringLiteral("Educational Institutes"), QStringLiteral("institute-home-image.jpg"),
         {QStringLiteral("Student database management"), QStringLiteral("Fee collection and tracking"), QStringLiteral("Digital attendance system"),
          QStringLiteral("Course completion tracking")}},
        {QStringLiteral("Gyms & Fitness Centers"), QStringLiteral("view-gym-room-training-sports.jpg"),
         {QStringLiteral("Member profiles and plans"), QStringLiteral("Attendance and check-ins"), QStringLiteral("Trainer assignments"),
          QStringLiteral("Equipment inventory")}},
        {QStringLiteral("Hotels & Hospitality"), QStringLiteral("home-hotel-image.jpg"),
         {QStringLiteral("Guest management"), QStringLiteral("Room booking system"), QStringLiteral("Housekeeping tracking"),
          QStringLiteral("Inventory management")}},
        {QStringLiteral("Libraries"), QStringLiteral("anime-style-cozy-home-interior-with-furnishings.jpg"),
         {QStringLiteral("Book catalog and inventory"), QStringLiteral("Member management"), QStringLiteral("Loan tracking"),
          QStringLiteral("Late fee calculation")}},
    };
    return cards;
}

// The bullet lines of the "Our Mission" section, which aboutSections() places under its intro and
// beside its picture.
const QStringList &aboutMission()
{
    // Here a colon divides the name from the explanation, where the products' solutions use " - ".
    // Code that sets the name apart in both lists has to know both marks; a search for " - " finds
    // nothing in these five lines.
    static const QStringList list = {
        QStringLiteral("Data Security: Your business data belongs to you and is protected with enterprise-grade encryption"),
        QStringLiteral("24/7 Accessibility: Cloud-based access means you can manage your business anytime, anywhere"),
        QStringLiteral("Comprehensive Solutions: We address all aspects of business management in one integrated platform"),
        QStringLiteral("Industry-Specific Features: Tailored solutions for institutes, gyms, hotels, and libraries"),
        QStringLiteral("Exceptional Support: Dedicated customer service to ensure you get the most from our platform"),
    };
    return list;
}

namespace {

// Turns a product record into the four blocks of its page, and so decides their order: head,
// challenges, solutions, features. The lists are copied into the sections, which is cheap because
// Qt containers share their data until one side is changed. Since product() answers every page,
// this must be called only for the business pages; for any other it would quietly give the gym's.
QList<Section> productSections(Page page)
{
    // A reference is enough: the record is a static in product() and outlives this call.
    const ProductContent &c = product(page);
    // A section's values go by position: kind, title, intro, lines, picture, cards. Values at the
    // end may be left off and are then empty, but one in the middle may not. That is why the
    // features give {} twice, for lines and picture, before the cards; without these the cards
    // would land in the place of the lines.
    return {{SectionKind::ProductHead, c.title, c.subtitle},
            {SectionKind::Challenges, c.challengesTitle, c.challengesIntro, c.challenges, c.challengesPicture},
            {SectionKind::Solutions, c.solutionsTitle, c.solutionsIntro, c.solutions},
            {SectionKind::Features, c.featuresTitle, c.featuresIntro, {}, {}, c.cards}};
}

// Turns a policy into its blocks: a hero with the title, one block that holds all the numbered or
// plain sections together, and the important note if there is one. Terms and privacy therefore
// give two blocks and payment gives three.
QList<Section> policySections(Page page)
{
    const PolicyContent &c = policy(page);
    // The line under the title is one fixed text for all three policies. The terms and the privacy
    // policy promise a new "Last Updated" date when they change, and that date is edited here, for
    // all of them at once. The outer braces make the list and the inner ones its first section.
    QList<Section> list{{SectionKind::PolicyHero, c.title, QStringLiteral("Last Updated: January 1, 2025")}};
    // Built as a named variable because policy is not among the first values of a section; setting
    // it by name avoids a row of empty braces in front of it. The block has no title of its own,
    // as each section inside brings one.
    Section body{SectionKind::PolicySections};
    body.policy = c.sections;
    list.append(body);
    // Without this test a policy that has no note would end in a block with the heading "Important
    // Note" and nothing beneath it. Only the payment policy passes the test.
    if (!c.importantNote.isEmpty())
        list.append({SectionKind::ImportantNote, QStringLiteral("Important Note"), c.importantNote});
    return list;
}

// Puts together the seven blocks of the about page: head, story, mission, figures, two card grids
// and contact. Unlike the other pages it has no single record behind it; the short texts are
// written here, and the longer lists come from the about functions above.
QList<Section> aboutSections()
{
    // Made ahead of the list so that its figures can be set by name in the next step. Its place on
    // the page comes from where the variable stands in the returned list, not from where it is
    // built.
    Section figures{SectionKind::Figures, QStringLiteral("Why Choose Us")};
    figures.figures = aboutFigures();
    // Also made ahead, for the sake of the button label. The intro is the sentence above the
    // button; the address itself is not part of this section.
    Section contact{SectionKind::Contact, QStringLiteral("Contact Us"),
                    QStringLiteral("Have questions or need assistance? Get in touch with our team.")};
    // Same words as the section's title, but a separate value, so heading and button can be
    // reworded independently. No other section sets a button.
    contact.button = QStringLiteral("Contact Us");
    // The story leaves its intro empty and gives its three paragraphs as lines, so the same field
    // holds paragraphs there and bullets in the mission. The two grids share the kind CardGrid and
    // leave lines and picture empty; they differ in their cards and in the closing flag, false for
    // the features and true for the industries. Changing the order of the entries changes the
    // order of the page.
    return {
        {SectionKind::AboutHead, QStringLiteral("About Tessarivolund"),
         QStringLiteral("Transforming business operations with secure, cloud-based management solutions designed for efficiency and growth.")},
        {SectionKind::Story, QStringLiteral("Our Story"), {},
         {QStringLiteral("Tessarivolund was founded with a simple mission: to provide business owners with secure, easy-to-use management solutions that solve real-world problems."),
          QStringLiteral("Our platform was born out of the need to help businesses in various industries streamline their operations, reduce paperwork, and gain better control over their data."),
          QStringLiteral("Today, we serve thousands of businesses across multiple industries, helping them transition from paper-based systems to digital, cloud-based solutions.")},
         QStringLiteral("about-image1.png")},
        {SectionKind::Mission, QStringLiteral("Our Mission"),
         QStringLiteral("We're committed to empowering businesses with tools that make management simple, secure, and accessible from anywhere."),
         aboutMission(), QStringLiteral("about-image2.png")},
        figures,
        {SectionKind::CardGrid, QStringLiteral("Key Platform Features"),
         QStringLiteral("Our comprehensive management system includes these powerful features:"), {}, {}, aboutFeatures(), false},
        {SectionKind::CardGrid, QStringLiteral("Industries We Serve"), QStringLiteral("We provide specialized solutions for these industries:"),
         {}, {}, aboutIndustries(), true},
        contact,
    };
}

} // namespace

// The entry point for building a page: gives its blocks from top to bottom, by reference to lists
// that last for the whole run. The number differs by page: none for Home, four for a product, two
// or three for a policy and seven for About. A caller has to be ready for an empty list.
const QList<Section> &sections(Page page)
{
    // All lists are built on the first call, even when it asks for Home, and from left to right.
    // That call also fills the statics of product() and policy() and so reads the support address.
    // The functions used here must never call sections() themselves: entering a static's
    // initialisation again from within it is undefined behaviour.
    static const QList<Section> none, about = aboutSections(), gym = productSections(Page::Gym),
                                      hotel = productSections(Page::Hotel), institute = productSections(Page::Institute),
                                      library = productSections(Page::Library), terms = policySections(Page::Terms),
                                      privacy = policySections(Page::Privacy), payment = policySections(Page::Payment);
    switch (page) {
    // Home has no blocks of this kind; its content is the list of onboardingCards().
    case Page::Home: return none;
    case Page::About: return about;
    case Page::Gym: return gym;
    case Page::Hotel: return hotel;
    case Page::Institute: return institute;
    case Page::Library: return library;
    case Page::Terms: return terms;
    case Page::Privacy: return privacy;
    case Page::Payment: return payment;
    }
    // Reached only by a value without a case above. Such a page gets the empty list, so the
    // reference returned is valid in every case.
    return none;
}

// The short texts that the public pages have in common, such as the header's buttons, the footer's
// headings and the contact form. Having them in one record keeps the wording the same on each page
// that uses them.
const SiteTexts &siteTexts()
{
    // The values go by position and nearly all are plain strings, so a text added or removed in
    // the middle moves the rest into the wrong fields without an error; compare with the
    // declaration on each change. The inner braces group the four footer headings. Three of the
    // texts still contain %1, unlike the policies, and whoever shows them has to fill it with
    // arg(), or the mark itself appears. "Could not launch " ends in a space so that a link can
    // follow it directly. The year is fixed text.
    static const SiteTexts texts{
        QStringLiteral("tessarivolund"), QStringLiteral("Login"), QStringLiteral("Register"), QStringLiteral("Back"),
        QStringLiteral("Account"),
        {QStringLiteral("About Us"), QStringLiteral("Quick Links"), QStringLiteral("Our Services"), QStringLiteral("Contact Us")},
        QStringLiteral("\u00A9 2025 Tessarivolund. All rights reserved."), QStringLiteral("Could not launch "),
        QStringLiteral("Feedback"), QStringLiteral("Feedback functionality would be implemented here."), QStringLiteral("OK"),
        QStringLiteral("Contact Us"), QStringLiteral("7 working days 24 hours"), QStringLiteral("Send Us a Message"),
        QStringLiteral("Your Name"), QStringLiteral("Your Email"), QStringLiteral("Subject"), QStringLiteral("Your Message"),
        QStringLiteral("Your mail program opens with this message to %1; send it from there."), QStringLiteral("Send Message"),
        QStringLiteral("Your mail program is open with your message to %1. Send it from there."),
        QStringLiteral("Could not open a mail program. Please write to %1."),
    };
    return texts;
}

// The links of the site's menus and footer in one list, seven entries. A page need not show them
// all: FooterLayout, for one, can leave out the services entry and chooses between the payment and
// the privacy policy, so both are kept here.
const QList<SiteLink> &siteLinks()
{
    // Each row holds a kind, a target, three labels and two icons. The kind has to be read first:
    // the Services and Feedback rows carry Target::Home only to fill the place, and code that
    // looked at the target alone would take them for the Home link. The labels are variants for
    // different spots, from short to long: "About" becomes "About & Contact", while Home reads the
    // same in all three. The icons may differ too, as for Terms.
    static const QList<SiteLink> links = {
        {LinkKind::Page, Target::Home, QStringLiteral("Home"), QStringLiteral("Home"), QStringLiteral("Home"), SiteIcons::home,
         SiteIcons::home},
        {LinkKind::Page, Target::About, QStringLiteral("About"), QStringLiteral("About & Contact"), QStringLiteral("About & Contact"),
         SiteIcons::info, SiteIcons::info},
        {LinkKind::Services, Target::Home, QStringLiteral("Services"), QStringLiteral("Services"), QStringLiteral("Services"),
         SiteIcons::grid, SiteIcons::arrowRight},
        {LinkKind::Page, Target::Terms, QStringLiteral("Terms"), QStringLiteral("Term & Conditions"),
         QStringLiteral("Terms & Conditions"), SiteIcons::gavel, SiteIcons::description},
        {LinkKind::Feedback, Target::Home, QStringLiteral("Feedback"), QStringLiteral("Feedback"), QStringLiteral("Feedback"),
         SiteIcons::feedback, SiteIcons::feedback},
        {LinkKind::Page, Target::Payment, QStringLiteral("Payment"), QStringLiteral("Payment Policy"), QStringLiteral("Payment Policy"),
         SiteIcons::creditCard, SiteIcons::creditCard},
        {LinkKind::Page, Target::Privacy, QStringLiteral("Privacy"), QStringLiteral("Private Policy"), QStringLiteral("Privacy Policy"),
         SiteIcons::shield, SiteIcons::lock},
    };
    return links;
}

// The pages of the four business kinds, for menus that list the services. The kinds are also
// listed in footerServices() and onboardingCards(), so a new one has to be entered in each.
const QList<ServiceLink> &serviceLinks()
{
    // Two labels per row, so that one place can word an entry differently from another; only the
    // gym's differ at present, "GYM Management" and "Gym Management". Order: institute, gym,
    // hotel, library.
    static const QList<ServiceLink> list = {
        {Target::Institute, QStringLiteral("Institute Management"), QStringLiteral("Institute Management"), SiteIcons::school},
        {Target::Gym, QStringLiteral("GYM Management"), QStringLiteral("Gym Management"), SiteIcons::fitness},
        {Target::Hotel, QStringLiteral("Hotel Management"), QStringLiteral("Hotel Management"), SiteIcons::hotel},
        {Target::Library, QStringLiteral("Library Management"), QStringLiteral("Library Management"), SiteIcons::books},
    };
    return list;
}

// The order of the services in the footer, which differs from serviceLinks() in that the hotel
// comes before the gym.
const QList<Target> &footerServices()
{
    // Holds targets only. Labels and icons have to be looked up in serviceLinks() by target, so a
    // target added here needs a row there; each of these four has one.
    static const QList<Target> order = {Target::Institute, Target::Hotel, Target::Gym, Target::Library};
    return order;
}

// Turns a bare file name, as the sections and cards hold it, into the full address of the picture
// on the service host. It builds the address and loads nothing, so a wrong name shows up only when
// the picture is fetched. An empty name gives the address of the folder, not an empty QUrl;
// sections without a picture, such as the solutions, must be tested before calling this.
QUrl pictureUrl(const QString &file)
{
    // Escaping comes first so that special characters stay part of the name: "my image.png"
    // becomes "my%20image.png", and a "?" or "#" cannot begin a query or a fragment. The result is
    // plain ASCII, so fromLatin1() loses nothing. resolved() follows the usual rules for relative
    // links, where a closing slash counts: a host path of "/app/" gives
    // "/app/institute/folder_images/...", but "/app" gives "/institute/folder_images/...", because
    // its last part is replaced. A slash before "institute" would drop the host's own path in both
    // cases.
    return AppServices::serviceHost().resolved(QUrl(QStringLiteral("institute/folder_images/") + QString::fromLatin1(QUrl::toPercentEncoding(file))));
}

} // namespace PublicContent
