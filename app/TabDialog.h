#pragma once

#include <QDialog>

class QTabWidget;

// The program's only top-level window: a dialog whose whole client area is a
// tab widget. Escape rejects the dialog and so closes the program.
class TabDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TabDialog(QWidget *parent = nullptr);

public slots:
    // Escape and the close button both end here: a running firmware update
    // is confirmed and brought to a safe stop first, a cartridge operation
    // cancelled and waited for.
    void reject() override;

private:
    QTabWidget *tabWidget;
};
