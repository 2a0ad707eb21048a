#include "ui/Console.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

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

// As QTextEdit::append, but every entry starts from clean formats: append
// takes the formats of wherever the text cursor stands, so after a click on
// a rule every later entry would carry that rule.
void Console::appendLine(const QString &text)
{
    QTextCursor at(document());
    at.beginEditBlock();
    at.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        at.insertBlock(QTextBlockFormat(), QTextCharFormat());
    else
        at.setCharFormat(QTextCharFormat());
    if (Qt::mightBeRichText(text))
        at.insertHtml(text);
    else
        at.insertText(text); // line breaks start paragraphs
    at.endEditBlock();
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}
