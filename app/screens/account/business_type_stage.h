#pragma once
#include "register_widgets.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class QPushButton;
class QVBoxLayout;

// One business type as the stage lists it; `type` is the lower-case key.
struct BusinessTypeChoice
{
    QString name;
    QString type;
};

// What the back end tells about a type, for its picture and feature list.
struct BusinessTypeInfo
{
    QString name;
    QString title;
    QString imageUrl;
    QStringList features;
};

// A business type's picture fetched from its address (a plain GET, no
// headers), cropped to fill; a light panel with a business icon stands in
// while it loads and when it cannot be had.
class BusinessTypePicture : public QWidget
{
    Q_OBJECT
public:
    BusinessTypePicture(const QString &url, int height, int topRadius, QWidget *parent = nullptr);
    bool hasImage() const { return !m_image.isNull(); }
    QString url() const { return m_url; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_url;
    QImage m_image;
    int m_radius;
    bool m_failed = false;
};

// The last stage of both registration flows: the recommended type in a
// large card, the other types in small cards, each with its features and a
// select button. The flows differ in the words and rules passed here.
class BusinessTypeStage : public RegisterCard
{
    Q_OBJECT
public:
    struct Options
    {
        QString showOthersText;
        QString hideOthersText;
        bool titleAlways = false;     // else only on pages from 550 wide
        bool exitButton = false;      // on pages from 550 wide
        bool emptyStateRetry = false; // "No categories found" with "Retry"
        std::function<QString(const QString &type)> imageUrlFor;
    };

    explicit BusinessTypeStage(const Options &options, QWidget *parent = nullptr);

    void setChoices(const std::optional<BusinessTypeChoice> &recommended, const QList<BusinessTypeChoice> &others,
                    bool showOthers, const QString &companyName);
    void setPageWidth(int width);
    void setBusy(bool busy);
    bool othersShown() const { return m_showOthers; }

signals:
    void backRequested();
    void exitRequested();
    void retryRequested();
    void aboutRequested(const QString &type);
    void selectRequested(const QString &type, const QString &name);

private:
    void rebuild();
    void updateToggle();
    QWidget *largeCard(const BusinessTypeChoice &choice);
    QWidget *smallCard(const BusinessTypeChoice &choice);

    Options m_options;
    std::optional<BusinessTypeChoice> m_recommended;
    QList<BusinessTypeChoice> m_others;
    bool m_showOthers = false;
    QString m_companyName;
    int m_width = 1280;
    bool m_busy = false;

    ProgressSteps *m_progress = nullptr;
    QWidget *m_title = nullptr;
    QPushButton *m_exit = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QPointer<QPushButton> m_toggle;
    QPointer<QWidget> m_othersBox;
};

// The features of a business type, in a dialog over the page.
class FeatureDialog : public PageVeil
{
    Q_OBJECT
public:
    FeatureDialog(const QString &glyph, const QString &title, const QStringList &features, QWidget *page);

protected:
    void pageResized() override;

private:
    QFrame *m_card = nullptr;
};

// Reading the back end's type objects.
namespace BusinessTypes {
QString capitalized(const QString &key);
// The Material glyph of a business type ("gym": "fitness_center"), or
// `otherwise` for a type that is none of the kinds.
QString glyphOf(const QString &type, const QString &otherwise);
} // namespace BusinessTypes
