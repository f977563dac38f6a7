#pragma once
#include "ui/icons.h"
#include "ui/tokens.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A square (or a circle) that shows a picked photo cropped to fill, else a stored one
// (fetched with the token), else a camera mark over its caption, in the
// accent. A click asks for a photo (`clicked`); the owner picks and calls
// setPicked.
class PhotoBox : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoBox(int size, const QString &caption = QStringLiteral("Add Photo"), QWidget *parent = nullptr);
    void setPicked(const QString &path); // empty: none
    const QString &picked() const { return m_picked; }
    // The stored photo's addresses, first to last (`RecordFile::pathsOf`),
    // shown while none is picked.
    // `document`: the stored file is a document, shown as a PDF mark.
    void setStoredPaths(const QStringList &paths, bool document = false);
    // A PDF mark is shown (a picked PDF, or a stored document while none is picked).
    // A stored document shows its mark even without an address to fetch.
    bool showsDocument() const { return m_pdf || (m_picked.isEmpty() && m_storedDocument); }
    // Across its holder's width rather than square: `pictureHeight` high
    // while it shows a picture (cropped to fill), `otherHeight` otherwise.
    void setWide(int pictureHeight, int otherHeight);
    bool isWide() const { return m_pictureHeight > 0; }
    bool showsCaption() const;
    void setAccent(const Tokens::Accent &accent);
    // A circle showing, while nothing is picked or stored, the public stock
    // picture at `stock` (a person mark until it arrives) instead of the
    // caption; a picked photo gets a thick ring in the accent.
    void setRound(const QString &stock);
    // Words on a dark layer over the whole box, under a camera mark ("Change
    // Photo"); empty: none.
    void setOverlay(const QString &words);
    // The empty box's mark over its caption (unset: a "+").
    void setMark(MaterialIcon mark) { m_mark = mark; update(); }
    // A smaller grey line under the empty box's caption, inside it ("" for none).
    void setHint(const QString &hint)
    {
        m_hint = hint;
        update();
    }
    const QString &hint() const { return m_hint; }
    // A solid 2-unit edge of this colour, with or without a picture, in
    // place of the accent's (dashed while empty).
    void setEdge(const QColor &edge)
    {
        m_edge = edge;
        update();
    }
    // The empty box in `fill` with no edge, its mark and caption in `ink`,
    // in place of the accent's.
    void setEmptyLook(const QColor &fill, const QColor &ink)
    {
        m_emptyFill = fill;
        m_emptyInk = ink;
        update();
    }
    // A stored PDF (its address's path ends in .pdf, any case) shows its
    // first page, fetched with the token; and while a stored photo or PDF
    // comes, a light band sweeps over the box. Else a stored PDF is a
    // picture that does not come.
    void setPreviews(bool previews);
    // The stored PDF's first page once drawn; whether one is on its way.
    const QImage &pdfPage() const { return m_pdfPage; }
    bool isFetching() const;
    // Whether an address names a PDF: its path (a query after it aside).
    static bool namesPdf(const QString &address);

signals:
    void clicked();
    void pickedChanged(); // setPicked was called

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<> fetchPdf(QString path);
    // The stored picture, the PDF's page, or nothing (yet).
    QImage storedPicture() const;
    void paintSweep(QPainter &p, const QPainterPath &clip);
    void fitHeight();
    QString m_caption, m_hint;
    QString m_picked;
    int m_pictureHeight = 0, m_otherHeight = 0;
    QStringList m_stored;
    QPixmap m_pixmap;
    Tokens::Accent m_accent = Tokens::Records::blue;
    bool m_round = false;
    bool m_pdf = false; // the picked file is a PDF
    bool m_storedDocument = false;
    QString m_stock;
    QString m_overlay;
    MaterialIcon m_mark;
    QColor m_edge;
    QColor m_emptyFill, m_emptyInk;
    bool m_previews = false;
    QImage m_pdfPage;
    bool m_pdfComing = false;
    int m_pdfRequest = 0;
    QTimer m_sweep;
    QElapsedTimer m_sweepClock;
};
