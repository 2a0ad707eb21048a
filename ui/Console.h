#pragma once

#include <QTextEdit>

// Read-only log view of a tab: one appended entry per message, scrolled to the
// newest. An entry that starts like markup ("<hr><br>") is shown as rich text,
// anything else as plain text.
class Console : public QTextEdit
{
public:
    explicit Console(QWidget *parent = nullptr);

    void appendLine(const QString &text);
};
