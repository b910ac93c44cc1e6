#pragma once

#include <QComboBox>
#include <QStringList>

class QStyleOptionComboBox;

// A combo box whose closed box shortens a current entry longer than its field with an
// ellipsis instead of cutting it mid-word, and whose opened list is as wide as its entries
// need however narrow the closed box is.
class ZuAutoTextShorteningComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZuAutoTextShorteningComboBox(QWidget *parent = nullptr);

    // The width at which the closed box shows each of these texts whole.
    int widthFor(const QStringList &p_texts) const;
    // What the closed box draws at its current width.
    QString displayedText() const;
    // The width the opened list needs for its longest entry; makes the popup when it is not
    // there yet.
    int listWidth() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *p_event) override;

private:
    QString shortened(const QString &p_text, const QStyleOptionComboBox &p_option) const;
};
