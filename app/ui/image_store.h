#pragma once
#include <QHash>
#include <QImage>
#include <QObject>
#include <QUrl>

class RemoteImage;

// Pictures that lists draw (thumbnails and the like): fetched in the
// background, a few at a time, and kept for the rest of the run, scaled down
// to the width lists draw them at. Painting asks for a picture and draws what
// is there; `changed` says when to paint again.
class ImageStore : public QObject
{
    Q_OBJECT
public:
    enum class State { None, Loading, Ready, Failed };

    static ImageStore &instance();

    // Starts the fetch unless the picture is here, on its way or failed.
    State request(const QUrl &url);
    State state(const QUrl &url) const;
    QImage image(const QUrl &url) const;
    // Forgets everything and stops the fetches (tests).
    void clear();

    static constexpr int kMaxWidth = 640;
    static constexpr int kParallel = 4;

signals:
    void changed(const QUrl &url);

private:
    using QObject::QObject;
    void pump();
    void finish(RemoteImage *fetch, const QImage &image, bool ok);

    struct Entry
    {
        State state = State::None;
        QImage image;
    };
    QHash<QUrl, Entry> m_entries;
    QList<QUrl> m_waiting;
    QHash<RemoteImage *, QUrl> m_running;
};
