#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QVBoxLayout;

// The "About" page: library credits, the product, the makers' notice and
// addresses, and what the device and the program are for.
class TabAbout : public QWidget
{
    Q_OBJECT

public:
    explicit TabAbout(QWidget *parent = nullptr);

private:
    QVBoxLayout *layout;
    QGroupBox *groupBox;
    QVBoxLayout *groupLayout;
    QLabel *productLabel;
    QLabel *copyrightLabel;
    QLabel *webLabel;
    QLabel *descriptionLabel;
};
