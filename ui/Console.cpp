#include "ui/Console.h"

#include <QTextCursor>

Console::Console(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setMinimumWidth(400);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(112, 146, 190, 255)); // all colour groups
    setPalette(pal);
    setFont(QFont(QStringLiteral("Courier"), 9));
}

void Console::appendLine(const QString &text)
{
    append(text); // detects rich text; line breaks of plain text start paragraphs
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}
