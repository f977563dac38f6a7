#pragma once
#include <QPushButton>
#include <QString>

class QApplication;

// What the first frame needs of the look: the Fusion style and the palette
// of the tokens' colours. The application style sheet comes with the UI kit
// (Theme), after the first frame.
namespace StartLook {
// Sets both; a second call changes nothing.
void applyPalette(QApplication &app);
// The rule of a plain text button (property `kind` "text"). The application
// sheet has it; a first-frame button draws itself by it (TextButton).
QString textButtonRule();

// A plain text button shown before the application sheet comes: until a
// style sheet styles it, it sizes and draws itself as textButtonRule() does
// (no face, the primary colour, the rule's padding), so the first frame
// needs no style sheet (a style of its own per widget, the sheet's parser)
// and nothing moves or changes colour when the sheet arrives. Styled by a
// sheet, it is a plain QPushButton.
class TextButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TextButton(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool styledBySheet() const;
};
} // namespace StartLook
