#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The institute's public page as the editor holds it: a profile, courses and
// achievements, each item with at most one picture. Texts are never absent
// ("" when empty); items carry no ids: their order is the page's order.

// The picture of one item: its path on the service host (below the page's
// image address), or the bytes of one picked while editing, which show
// while they are there.
struct InstituteImageSlot
{
    QString imagePath; // empty: none stored
    QByteArray bytes;  // picked now; empty: none
    bool uploading = false;

    bool hasImage() const { return !bytes.isEmpty() || !imagePath.isEmpty(); }
    // The same picture, not uploading (an editor works on a clone).
    InstituteImageSlot clone() const { return {imagePath, bytes, false}; }
};

struct InstituteProfile
{
    QString tagline, about, phone, email, website, timings;

    static InstituteProfile fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const InstituteProfile &) const = default;
};

struct InstituteCourse
{
    QString name, description, duration, fee, feeDetails;
    QString teacherName, teacherQualification, teacherExperience, teacherDetails;
    InstituteImageSlot slot;

    static InstituteCourse fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

struct InstituteAchievement
{
    QString title, description, year;
    InstituteImageSlot slot;

    static InstituteAchievement fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
};

// The whole page, as loaded and as saved.
struct InstitutePage
{
    QString imageBaseUrl = defaultImageBase();
    InstituteProfile profile;
    QList<InstituteCourse> courses;
    QList<InstituteAchievement> achievements;

    static QString defaultImageBase();
    // The load answer over what the page held (its image address kept when
    // the answer names none); none, and why, when the answer is not a page.
    static std::optional<InstitutePage> read(const QJsonObject &answer, const QString &imageBase, QString *problem);
    // The save: the profile and both lists whole, every text trimmed.
    QJsonObject toJson() const;
};

namespace InstituteInfoText {
// A fee as the page shows it: trailing zeros of a decimal dropped
// ("1500.00" is 1500, "1250.50" is 1250.5); a whole number stays as it is.
QString trimZeros(const QString &text);
// Whether an e-mail address may be kept: empty, or name@domain.tld.
bool isEmail(const QString &text);
} // namespace InstituteInfoText
