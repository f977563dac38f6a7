/*
 * Opens modal editors for the profile, a course or an achievement and hands back the edited copy,
 * or nothing when cancelled. Each editor function builds a form, puts it into an
 * InstituteEditorSheet, sets a check and awaits run(). The check validates the fields and fills a
 * shared result, which is read once the sheet has closed with its action. For items with a
 * picture, the InstituteImageBox, the upload and the check share one slot: the upload changes it,
 * the box draws it, and the sheet blocks its action while the slot is uploading.
 */
#include "institute_item_editors.h"
#include "ui/picture_reading.h"

#include "models/record_kind.h"
#include "ui/forms/form_fields.h"
#include "ui/glass/glass_kit.h"
#include "ui/image_store.h"
#include "ui/records/record_cards.h"
#include "ui/records/record_form.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "screens/qrcodes/qrcodes_look.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace Q = Tokens::QrCodes;

// From this width on the panel is a centred dialog, below it a bottom sheet. isSheet() and
// panelGeometry() must use the same limit to agree.
constexpr int kDialogFrom = 700;
// Height of the picture area alone. An error text goes below it and makes the widget taller, so
// painting and clicks measure against this value and not height().
constexpr int kBoxHeight = 170;

QFrame *editorRule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(line, QStringLiteral("drawerDivider"));
    Theme::setRoleColors(line, Q::hairline);
    return line;
}

RecordField textField(const char *key, const char *label, int maxLength, int span = 99,
                      RecordFieldKind kind = RecordFieldKind::Text)
{
    RecordField f;
    f.key = QString::fromLatin1(key);
    f.kind = kind;
    // Labels are read as UTF-8 because some hold signs outside Latin-1, such as the rupee sign of
    // the fee; the keys are plain ASCII.
    f.as(QString::fromUtf8(label), span).atMost(maxLength);
    return f;
}

RecordForm editorForm(QList<RecordSection> sections)
{
    RecordForm form;
    form.plain = true;
    // Pairs side by side from 480 pixels, never three.
    form.twoColumnsFrom = 480;
    // Far beyond any width the panel gets: a dialog is at most 680 pixels wide and a sheet stays
    // below 700.
    form.threeColumnsFrom = 100000;
    form.sections = std::move(sections);
    return form;
}

// The fields of an editor and, above them, its picture's box.
struct EditorBody
{
    QWidget *widget = nullptr;
    RecordFormView *form = nullptr;
    // Null when the editor has no picture, as for the profile; wirePicking() needs a real box.
    InstituteImageBox *box = nullptr;
};

EditorBody editorBody(const RecordForm &form, const std::shared_ptr<InstituteImageSlot> &slot, const QString &imageBase,
                      const QString &hint)
{
    EditorBody b;
    // Made without a parent: the sheet's scroll area takes it over, and with it the form and the
    // box, which are its children.
    b.widget = new QWidget;
    auto *v = new QVBoxLayout(b.widget);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    if (slot) {
        b.box = new InstituteImageBox(slot, imageBase, hint, b.widget);
        v->addWidget(b.box);
    }
    b.form = new RecordFormView(form, Q::accent, b.widget);
    v->addWidget(b.form);
    return b;
}

// A field's error goes when its text changes.
void clearsOnEdit(RecordFormView *form, const QString &key)
{
    // The form is also the context object, so the connection ends with it and the captured pointer
    // can't outlive it. The field is looked up at each edit and may be absent.
    QObject::connect(form, &RecordFormView::edited, form, [form, key](const QString &edited) {
        if (edited == key)
            if (FormField *f = form->field(key))
                f->setError({});
    });
}

// Picking for an editor's box: the upload runs on the editor's slot, and
// the box shows its outcome while it is still there.
void wirePicking(InstituteEditorSheet *sheet, InstituteImageBox *box, std::shared_ptr<InstituteImageSlot> slot,
                 InstituteUpload upload)
{
    // An upload can outlast the sheet when the person closes it midway. The widgets are therefore
    // held by guarded pointers, while the slot is shared and stays alive as long as the upload
    // uses it.
    QPointer<InstituteEditorSheet> guard(sheet);
    QPointer<InstituteImageBox> boxGuard(box);
    // Passed to the upload as its redraw callback. It carries the slot's state to both places that
    // show it: the box with its spinner and buttons, and the sheet's action button.
    auto changed = [guard, boxGuard, slot] {
        if (boxGuard)
            boxGuard->refresh();
        if (guard)
            guard->setBusy(slot->uploading);
    };
    QObject::connect(box, &InstituteImageBox::pickRequested, box, [boxGuard, slot, upload, changed] {
        // One upload at a time per slot: a second one would write to the same path and bytes as
        // the first.
        if (slot->uploading || !boxGuard)
            return;
        // The message of the last attempt goes before the new one starts.
        boxGuard->setError({});
        // The lambda captures nothing and takes all it needs as parameters, because a coroutine
        // copies its parameters into its own frame. Captures would live in the temporary lambda
        // object, which is gone after this statement, while the upload still runs. The returned
        // task is dropped; a QCoro task runs on without its handle.
        [](QPointer<InstituteImageBox> b, std::shared_ptr<InstituteImageSlot> s, InstituteUpload up,
           std::function<void()> redraw) -> QCoro::Task<> {
            // The returned text becomes the box's error, and an empty one leaves no message. The
            // box may have been destroyed during the wait, hence the test after it.
            const QString error = co_await up(s, redraw);
            if (b)
                b->setError(error);
        }(boxGuard, slot, upload, changed);
    });
    QObject::connect(box->removeButton(), &QToolButton::clicked, box, [boxGuard, slot] {
        // Both go together. With only the bytes cleared, a stored path would keep hasImage() true
        // and the old picture would come back. The slot is the editor's clone, so Cancel still
        // leaves the item's picture as it was.
        slot->imagePath.clear();
        slot->bytes.clear();
        if (boxGuard)
            boxGuard->refresh();
    });
}

} // namespace

// ---------------------------------------------------------------------------

InstituteEditorSheet::InstituteEditorSheet(QWidget *context, const QString &title, MaterialIcon icon, QWidget *body,
                                           const QString &action)
    : ModalOverlay(context)
    , m_actionText(action)
{
    // The body is made by the caller and handed over here. The header and footer stay outside the
    // scroll area, so the title and the buttons remain in view however long the form is.
    setObjectName(QStringLiteral("instituteEditor"));
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("instituteEditorPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(panel, QStringLiteral("sheetCard"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(20, 16, 20, 16);
    v->setSpacing(12);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new GlassIconBadge({icon, {Q::green, Q::teal}, 40, 22, false}, panel));
    auto *heading = new QLabel(title, panel);
    heading->setObjectName(QStringLiteral("instituteEditorTitle"));
    Theme::setText(heading, Tokens::Type::titleSmall, Q::ink);
    header->addWidget(heading, 1);
    auto *cross = new QToolButton(panel);
    cross->setObjectName(QStringLiteral("instituteEditorClose"));
    cross->setToolTip(QStringLiteral("Close"));
    cross->setIcon(Icons::icon(Icons::close, Q::ink, 20));
    cross->setAutoRaise(true);
    cross->setCursor(Qt::PointingHandCursor);
    connect(cross, &QToolButton::clicked, this, [this] { close(false); });
    header->addWidget(cross);
    v->addLayout(header);
    v->addWidget(editorRule(panel));

    auto *scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the body.
    scroll->setWidget(body);
    // A short form asks for just its own height, while a long one asks for 420 pixels and scrolls:
    // a body of 300 gives 300, one of 900 gives 420.
    scroll->setMinimumHeight(qMin(body->sizeHint().height(), 420));
    v->addWidget(scroll, 1);
    v->addWidget(editorRule(panel));

    auto *footer = new QHBoxLayout;
    footer->setSpacing(12);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), panel);
    cancel->setObjectName(QStringLiteral("instituteEditorCancel"));
    cancel->setMinimumHeight(44);
    Theme::setStyleRole(cancel, QStringLiteral("dialogButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { close(false); });
    m_action = new QPushButton(action, panel);
    m_action->setObjectName(QStringLiteral("instituteEditorApply"));
    m_action->setMinimumHeight(44);
    m_action->setIcon(Icons::icon(Icons::check, Tokens::white, 20));
    Theme::setStyleRole(m_action, QStringLiteral("promptFilled"));
    Theme::setRoleColors(m_action, Q::green, Q::teal, Q::green, Tokens::white);
    connect(m_action, &QPushButton::clicked, this, [this] {
        // The check runs last, as it also writes the result: it must not run while a picture
        // uploads, or the result would hold a half-finished slot. Without a check the sheet closes
        // at once. When the check refuses, the sheet stays open with its field error.
        if (!m_busy && (!m_check || m_check()))
            close(true);
    });
    footer->addWidget(cancel, 1);
    footer->addWidget(m_action, 2);
    v->addLayout(footer);
    setPanel(panel);
    // Closed beside it or by Escape: nothing applied.
    connect(this, &ModalOverlay::finished, this, [this] {
        // Every way of closing ends here, and this signal is what wakes run().
        if (m_result)
            emit m_result->finished(m_applied);
    });
}

void InstituteEditorSheet::setBusy(bool busy)
{
    // The flag backs up the disabled button, since the click handler tests it as well. Cancel and
    // the cross stay usable during an upload.
    m_busy = busy;
    m_action->setText(busy ? QStringLiteral("Uploading...") : m_actionText);
    m_action->setEnabled(!busy);
}

bool InstituteEditorSheet::isSheet() const
{
    return width() < kDialogFrom;
}

void InstituteEditorSheet::close(bool applied)
{
    // Set before finish(), because the handler of the finished signal reads it to report the
    // outcome.
    m_applied = applied;
    finish();
}

QCoro::Task<bool> InstituteEditorSheet::run()
{
    // The wait is on this small object and not on the sheet. After it only the local pointer is
    // used and no member, so resuming doesn't depend on the sheet still being there.
    QPointer<GlassDialogResult> result = new GlassDialogResult;
    // Stored before present(), so that a close finds the object to report to as soon as the sheet
    // is up.
    m_result = result;
    present();
    const QVariant value = co_await qCoro(result.data(), &GlassDialogResult::finished);
    if (result)
        result->deleteLater();
    co_return value.toBool();
}

InstituteEditorSheet *InstituteEditorSheet::openOn(const QWidget *context)
{
    // A null context gives no window and so no sheet.
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    // The search covers the whole window at any depth. Hidden sheets are passed over, so one that
    // was closed but still exists doesn't count as open.
    for (InstituteEditorSheet *sheet : window->findChildren<InstituteEditorSheet *>())
        if (sheet->isVisible())
            return sheet;
    return nullptr;
}

QRect InstituteEditorSheet::panelGeometry(const QRect &area) const
{
    QWidget *p = panel();
    if (!p)
        return {};
    if (area.width() >= kDialogFrom) {
        // At least 24 pixels stay free on each side: an area 700 wide gives a panel of 652, one
        // 1000 wide gives the full 680.
        const int w = qMin(680, area.width() - 48);
        // The height for this width is preferred, since wrapped texts depend on it; a layout that
        // has none falls back to its size hint. Either is cut at 88 percent of the area, so at 800
        // pixels the panel is at most 704 high.
        const int h = qMin(p->heightForWidth(w) > 0 ? p->heightForWidth(w) : p->sizeHint().height(), int(area.height() * 0.88));
        QRect r(0, 0, w, h);
        r.moveCenter(area.center());
        return r;
    }
    const int h = qMin(p->sizeHint().height(), int(area.height() * 0.92));
    // QRect::bottom() is the last row inside, one less than top plus height, hence the + 1. In an
    // area 800 high starting at 0, a panel at its limit of 736 begins at 799 + 1 - 736 = 64 and
    // ends flush with the lower edge.
    return {area.left(), area.bottom() + 1 - h, area.width(), h};
}

// ---------------------------------------------------------------------------

InstituteImageBox::InstituteImageBox(std::shared_ptr<InstituteImageSlot> slot, QString imageBase, QString hint,
                                     QWidget *parent)
    : QWidget(parent)
    , m_slot(std::move(slot))
    , m_base(std::move(imageBase))
    , m_hint(std::move(hint))
{
    setObjectName(QStringLiteral("instituteImageBox"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kBoxHeight);
    auto mini = [this](const char *name, MaterialIcon icon, const QColor &color, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setIcon(Icons::icon(icon, color, 20));
        b->setIconSize(QSize(20, 20));
        b->setFixedSize(40, 40);
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("side", 40);
        // White discs, readable over any picture.
        Theme::setStyleRole(b, QStringLiteral("filledRound"));
        Theme::setRoleColors(b, Tokens::alpha(Tokens::white, 235));
        return b;
    };
    m_change = mini("imageChange", MaterialIcon(0xe8d4), Q::teal, QStringLiteral("Change picture")); // swap_horiz
    m_remove = mini("imageRemove", Icons::close, Q::errorRed, QStringLiteral("Remove picture"));
    // The button sends the same signal as a click on the picture area, so picking has a single
    // handler.
    connect(m_change, &QToolButton::clicked, this, &InstituteImageBox::pickRequested);
    m_spinner = new Spinner(32, this);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("imageError"));
    m_error->setWordWrap(true);
    Theme::setText(m_error, Tokens::Type::caption, Q::errorRed);
    // Stored pictures arrive after the paint that asked for them; this repaint shows them, or the
    // broken sign.
    connect(&ImageStore::instance(), &ImageStore::changed, this, qOverload<>(&QWidget::update));
    // Sets the first visibility and places the children; until here the buttons and the spinner
    // are unsorted.
    refresh();
}

void InstituteImageBox::setError(const QString &error)
{
    // An empty text hides the message and gives its height back through refresh().
    m_error->setText(error);
    refresh();
}

QString InstituteImageBox::error() const
{
    return m_error->text();
}

void InstituteImageBox::refresh()
{
    // Call this after each change to the slot, which sends no signal itself. The picture is
    // decoded again only when the bytes differ, so redraws during an upload don't repeat that
    // work.
    if (m_slot->bytes != m_pickedFrom) {
        m_pickedFrom = m_slot->bytes;
        m_picked = PictureReading::fromBytes(m_pickedFrom);
    }
    const bool uploading = m_slot->uploading;
    // Change and Remove need a picture to act on and are hidden during an upload, which keeps
    // Remove from emptying a slot that is being written.
    const bool controls = m_slot->hasImage() && !uploading;
    m_change->setVisible(controls);
    m_remove->setVisible(controls);
    m_spinner->setVisible(uploading);
    m_error->setVisible(!m_error->text().isEmpty());
    setMinimumHeight(kBoxHeight + (m_error->isVisible() ? m_error->sizeHint().height() + 6 : 0));
    setCursor(uploading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Moves the children although the size may be the same, as the error text can have changed.
    // The handler ignores its event, so null will do.
    resizeEvent(nullptr);
    update();
}

void InstituteImageBox::resizeEvent(QResizeEvent *)
{
    // Placed from the right edge inwards, Remove first because Change is set against it: at a
    // width of 400 Remove lands at 350 and Change at 302.
    m_remove->move(width() - 10 - m_remove->width(), 10);
    m_change->move(m_remove->x() - 8 - m_change->width(), 10);
    m_spinner->move((width() - m_spinner->width()) / 2, (kBoxHeight - m_spinner->height()) / 2);
    m_error->setGeometry(0, kBoxHeight + 6, width(), m_error->sizeHint().height());
}

void InstituteImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on the error text below the picture area doesn't open the picker, nor does one
    // during an upload.
    if (event->button() == Qt::LeftButton && event->position().y() < kBoxHeight && !m_slot->uploading)
        emit pickRequested();
}

void InstituteImageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the outline on pixel centres, so it draws crisp.
    const QRectF box(0.5, 0.5, width() - 1.0, kBoxHeight - 1.0);
    QPainterPath shape;
    shape.addRoundedRect(box, 18, 18);
    p.fillPath(shape, Tokens::alpha(Q::green, 18));
    p.setPen(QPen(Tokens::alpha(Q::green, 110), 1.2));
    p.drawPath(shape);
    p.save();
    // Clips the picture and the upload veil to the rounded corners; restore() below ends it.
    p.setClipPath(shape);
    QImage shown = m_picked;
    bool failed = false;
    // A picture picked now wins over the stored one.
    if (shown.isNull() && !m_slot->imagePath.isEmpty()) {
        if (const auto source = RecordPhotos::sourceOf(m_base + m_slot->imagePath)) {
            ImageStore &store = ImageStore::instance();
            // Asked again at each paint. While the picture is neither ready nor failed, just the
            // tinted box shows: the branches below draw the broken sign only on failure and the
            // hint only for an empty slot.
            if (store.request(*source) == ImageStore::State::Ready)
                shown = store.image(*source);
            failed = store.state(*source) == ImageStore::State::Failed;
        } else {
            failed = true;
        }
    }
    if (!shown.isNull()) {
        // Fills the box and crops the excess evenly. At a width of 400 the box is 399 by 169; a
        // picture of 800 by 600 is scaled to 399 by 299.25, and about 65 pixels are clipped at the
        // top and at the bottom.
        const QSizeF cover = QSizeF(shown.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(box.center() - QPointF(cover.width() / 2, cover.height() / 2), cover), shown);
    } else if (failed) {
        Icons::brokenImage.paint(p, box, Q::muted, 40);
    } else if (!m_slot->hasImage()) {
        MaterialIcon(0xe439).paint(p, QRectF(box.left(), box.top() + 34, box.width(), 40), Q::green, 36); // add_photo_alternate
        QFont f = font();
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Q::green);
        p.drawText(QRectF(box.left(), box.top() + 82, box.width(), 24), Qt::AlignCenter, m_hint);
        f.setPixelSize(12);
        f.setBold(false);
        p.setFont(f);
        p.setPen(Q::muted);
        p.drawText(QRectF(box.left(), box.top() + 108, box.width(), 20), Qt::AlignCenter,
                   QStringLiteral("JPG / PNG • max 3 MB"));
    }
    // A white veil over the picture; the spinner is a child widget and so is painted above it.
    if (m_slot->uploading)
        p.fillRect(box, Tokens::alpha(Tokens::white, 178));
    p.restore();
}

// ---------------------------------------------------------------------------

namespace InstituteEditors {

QCoro::Task<std::optional<InstituteProfile>> editProfile(QWidget *context, InstituteProfile profile)
{
    RecordSection s;
    s.fields = {textField("tagline", "Tagline", 150),
                textField("about", "About the institute", 3000, 99, RecordFieldKind::MultiLine),
                textField("phone", "Contact phone", 20, 1, RecordFieldKind::Phone),
                textField("email", "Contact email", 120, 1, RecordFieldKind::Email),
                textField("website", "Website (optional)", 200),
                textField("timings", "Timings (e.g. Mon-Sat 9 AM - 7 PM)", 200)};
    // No slot, so no picture box and nothing to wire for uploads.
    const EditorBody body = editorBody(editorForm({s}), nullptr, {}, {});
    RecordFormView *form = body.form;
    const QList<QPair<QString, QString>> values{{"tagline", profile.tagline}, {"about", profile.about},
                                                {"phone", profile.phone},     {"email", profile.email},
                                                {"website", profile.website}, {"timings", profile.timings}};
    for (const auto &[key, value] : values)
        form->setValue(key, value);
    clearsOnEdit(form, QStringLiteral("email"));
    auto *sheet = new InstituteEditorSheet(context, QStringLiteral("Edit Institute Info"), Icons::business, body.widget,
                                           QStringLiteral("Apply"));
    // Shared with the check, which fills it while the form still exists. After run() the form is
    // not read again, because it belongs to the sheet.
    auto result = std::make_shared<InstituteProfile>();
    sheet->setCheck([form, result] {
        // Trimmed first, as the pattern refuses spaces. An empty address passes, so the person can
        // remove it; "office@school" is refused and keeps the sheet open.
        const QString email = form->value(QStringLiteral("email")).trimmed();
        if (!InstituteInfoText::isEmail(email)) {
            form->field(QStringLiteral("email"))->setError(QStringLiteral("Please enter a valid email address"));
            return false;
        }
        // The result below is filled by position and must follow the member order of
        // InstituteProfile, all strings.
        auto read = [form](const char *key) { return form->value(QString::fromLatin1(key)).trimmed(); };
        *result = {read("tagline"), read("about"), read("phone"), email, read("website"), read("timings")};
        return true;
    });
    const bool applied = co_await sheet->run();
    if (!applied)
        co_return std::nullopt;
    co_return *result;
}

QCoro::Task<std::optional<InstituteCourse>> editCourse(QWidget *context, std::optional<InstituteCourse> course,
                                                       QString imageBase, InstituteUpload upload)
{
    // No course means a new one: the editor starts from empty texts and an empty slot, and only
    // the title and the action's label differ.
    const InstituteCourse source = course.value_or(InstituteCourse{});
    // A clone, so picking or removing a picture reaches the caller's course only through the
    // returned result.
    auto slot = std::make_shared<InstituteImageSlot>(source.slot.clone());
    RecordField name = textField("course_name", "Course name", 150);
    name.required = true;
    RecordSection about;
    about.fields = {name, textField("description", "Description", 2000, 99, RecordFieldKind::MultiLine),
                    textField("duration", "Duration (e.g. 3 months)", 60)};
    RecordSection fee;
    fee.title = QStringLiteral("Fee structure");
    // Takes digits and points only, in the form fromJson() leaves a loaded fee.
    fee.fields = {textField("fee_amount", "Total fee (₹)", 12).keeping(QStringLiteral("0-9.")),
                  textField("fee_details", "Fee details (installments, discounts...)", 1000, 99, RecordFieldKind::MultiLine)};
    RecordSection teacher;
    teacher.title = QStringLiteral("Teacher details");
    teacher.fields = {textField("teacher_name", "Teacher name", 120),
                      textField("teacher_qualification", "Qualification", 200, 1),
                      textField("teacher_experience", "Experience (e.g. 5 years)", 100, 1),
                      textField("teacher_details", "About the teacher", 1000, 99, RecordFieldKind::MultiLine)};
    const EditorBody body = editorBody(editorForm({about, fee, teacher}), slot, imageBase, QStringLiteral("Add course image"));
    RecordFormView *form = body.form;
    const QList<QPair<QString, QString>> values{
        {"course_name", source.name},       {"description", source.description},
        {"duration", source.duration},      {"fee_amount", source.fee},
        {"fee_details", source.feeDetails}, {"teacher_name", source.teacherName},
        {"teacher_qualification", source.teacherQualification},
        {"teacher_experience", source.teacherExperience},
        {"teacher_details", source.teacherDetails}};
    for (const auto &[key, value] : values)
        form->setValue(key, value);
    // Only the name can get an error from the check, so only it needs clearing.
    clearsOnEdit(form, QStringLiteral("course_name"));
    const bool adding = !course.has_value();
    auto *sheet = new InstituteEditorSheet(context, adding ? QStringLiteral("Add Course") : QStringLiteral("Edit Course"),
                                           MaterialIcon(0xe865), body.widget, // book
                                           adding ? QStringLiteral("Add course") : QStringLiteral("Update course"));
    // Needs both sheet and box, so it comes after the two are built and before run() shows them.
    wirePicking(sheet, body.box, slot, upload);
    auto result = std::make_shared<InstituteCourse>();
    sheet->setCheck([form, slot, result] {
        // Trimming comes before the test, so a name of spaces alone counts as empty. The result
        // takes a clone of the slot as it is at this moment, with the uploading mark off.
        auto read = [form](const char *key) { return form->value(QString::fromLatin1(key)).trimmed(); };
        if (read("course_name").isEmpty()) {
            form->field(QStringLiteral("course_name"))->setError(QStringLiteral("Please enter the course name"));
            return false;
        }
        *result = {read("course_name"),  read("description"),           read("duration"),
                   read("fee_amount"),   read("fee_details"),           read("teacher_name"),
                   read("teacher_qualification"), read("teacher_experience"), read("teacher_details"),
                   slot->clone()};
        return true;
    });
    const bool applied = co_await sheet->run();
    if (!applied)
        co_return std::nullopt;
    co_return *result;
}

QCoro::Task<std::optional<InstituteAchievement>> editAchievement(QWidget *context,
                                                                 std::optional<InstituteAchievement> achievement,
                                                                 QString imageBase, InstituteUpload upload)
{
    const InstituteAchievement source = achievement.value_or(InstituteAchievement{});
    // The editor's own copy of the picture, as for a course; a cancelled edit leaves the caller's
    // achievement alone.
    auto slot = std::make_shared<InstituteImageSlot>(source.slot.clone());
    RecordField title = textField("title", "Title", 150);
    title.required = true;
    RecordSection s;
    // The year is optional; the check asks only for a title.
    s.fields = {title, textField("achievement_year", "Year (e.g. 2024)", 4).keeping(QStringLiteral("0-9")),
                textField("description", "Description", 1000, 99, RecordFieldKind::MultiLine)};
    const EditorBody body = editorBody(editorForm({s}), slot, imageBase, QStringLiteral("Add photo (optional)"));
    RecordFormView *form = body.form;
    form->setValue(QStringLiteral("title"), source.title);
    form->setValue(QStringLiteral("achievement_year"), source.year);
    form->setValue(QStringLiteral("description"), source.description);
    clearsOnEdit(form, QStringLiteral("title"));
    const bool adding = !achievement.has_value();
    auto *sheet = new InstituteEditorSheet(context,
                                           adding ? QStringLiteral("Add Achievement") : QStringLiteral("Edit Achievement"),
                                           MaterialIcon(0xea23), body.widget, // emoji_events
                                           adding ? QStringLiteral("Add achievement") : QStringLiteral("Update achievement"));
    wirePicking(sheet, body.box, slot, upload);
    auto result = std::make_shared<InstituteAchievement>();
    sheet->setCheck([form, slot, result] {
        // The result below is filled in member order, description before year, which is not the
        // order of the fields on screen.
        auto read = [form](const char *key) { return form->value(QString::fromLatin1(key)).trimmed(); };
        if (read("title").isEmpty()) {
            form->field(QStringLiteral("title"))->setError(QStringLiteral("Please enter a title"));
            return false;
        }
        *result = {read("title"), read("description"), read("achievement_year"), slot->clone()};
        return true;
    });
    const bool applied = co_await sheet->run();
    // Cancel, the cross, Escape and a click beside the sheet all end here, and the caller changes
    // nothing.
    if (!applied)
        co_return std::nullopt;
    co_return *result;
}

} // namespace InstituteEditors

#include "moc_institute_item_editors.cpp"
