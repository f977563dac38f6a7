#pragma once
#include "ui/image_viewer.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QPushButton;

// An identity document in a layer over the window: a picture scaled to fit,
// or a PDF's pages drawn one under the other; anything else says it cannot
// be shown. "Download Document" asks the page to save it; the viewer stays.
class GuestDocumentViewer : public ModalOverlay
{
    Q_OBJECT
public:
    GuestDocumentViewer(QWidget *context, const QString &name, const QByteArray &bytes);
    enum class Shown { Picture, Pdf, Nothing };
    Shown shown() const { return m_shown; }
    QPushButton *downloadButton() const { return m_download; }

signals:
    void downloadRequested();

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    Shown m_shown = Shown::Nothing;
    QPushButton *m_download = nullptr;
};
