/*
 * Checks the text of the About tab and what happens when its links are clicked. The first test
 * compares the six labels in order, taking the addresses and the licence file's path from build
 * macros. The second registers a catcher as the handler for the link schemes and clicks at
 * positions worked out from the label's font. Both tests rely on the same label order, with the
 * links at indexes 3 and 4.
 */
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

#include "ui/TabAbout.h"

// Stands in for the system's browser and mail program.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // The clicks add to the end and the test takes from the end, so the list is empty again before
    // the next link is tried.
    QList<QUrl> opened;

public slots:
    // Has to be a slot with this very name, because QDesktopServices finds it at run time through
    // the string "open".
    void open(const QUrl &url) { opened << url; }
};

class TestTabAbout : public QObject
{
    Q_OBJECT

private slots:
    void showsSixLabelsInOrder()
    {
        TabAbout tab;
        QCOMPARE(tab.windowTitle(), QStringLiteral("About"));
        const QList<QGroupBox *> boxes = tab.findChildren<QGroupBox *>();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0]->title(), QStringLiteral("Kestu Cartridge Driver/Dumper"));

        // Only direct children of the box count, so a label nested deeper would not shift the
        // indexes used below.
        const QList<QLabel *> labels = boxes[0]->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(labels.size(), 6);
        QVERIFY(labels[0]->text().startsWith(QStringLiteral("* Squirrel 3.1 stable\n")));
        // Built from the Qt headers in use and limited to major and minor, so a patch release does
        // not break the test.
        const QString toolkit = QStringLiteral("\n\n* Qt %1.%2\n").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR);
        QVERIFY2(labels[0]->text().contains(toolkit), qPrintable(labels[0]->text()));
        QCOMPARE(labels[1]->text(), QStringLiteral("N64 Cartridge Dumper"));
        // Exactly one line break, so the notice has two lines.
        QCOMPARE(labels[2]->text().count(QLatin1Char('\n')), 1);
        // The notice names the licence of the LICENSE file.
        QVERIFY(labels[2]->text().endsWith(QStringLiteral("GNU GPL, version 3 or later; no warranty.")));
        QFile licence(QStringLiteral(N64_LICENSE_FILE));
        QVERIFY2(licence.open(QIODevice::ReadOnly), N64_LICENSE_FILE);
        // simplified() turns line breaks and runs of spaces into single spaces, so the centred
        // title and the version line below it can be compared as one phrase.
        const QByteArray head = licence.read(200).simplified();
        QVERIFY(head.startsWith("GNU GENERAL PUBLIC LICENSE Version 3,"));
        const QString web = QStringLiteral(N64_WEB_URL);
        const QString mail = QStringLiteral(N64_SUPPORT_EMAIL);
        // arg() replaces both places marked %1, so target and visible text are the same address.
        QCOMPARE(labels[3]->text(), QStringLiteral("Web site: <a href=\"%1\">%1</a>").arg(web));
        QCOMPARE(labels[4]->text(), QStringLiteral("Email: <a href=\"mailto:%1\">%1</a>").arg(mail));
        QCOMPARE(labels[5]->text(),
                 QStringLiteral("This program and device, called set, enables to:\n"
                                "- make game backups from owned cartridges and play them on PC,\n"
                                "- transfer game saves between cartridge and PC,\n"
                                "- test written by yourself games directly on console \n"
                                "  (rewritable cartridge required).\n"));

        // Only the web site and the e-mail are links, handed to the system.
        for (int i = 0; i < labels.size(); ++i) {
            const bool link = i == 3 || i == 4;
            QVERIFY2(labels[i]->openExternalLinks() == link, qPrintable(QString::number(i + 1)));
            // By default a QLabel uses this same guess to choose between plain and rich text. A
            // plain label taken for rich text would lose its line breaks.
            QVERIFY2(Qt::mightBeRichText(labels[i]->text()) == link, qPrintable(QString::number(i + 1)));
        }
    }

    // A click on a link text reaches the system's handler for its scheme.
    void linksOpenExternally()
    {
        UrlCatcher catcher;
        // The web address comes from the build, so both http and https are caught, whichever it
        // uses.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");

        TabAbout tab;
        tab.show();
        // The click positions depend on the final layout, which is settled only once the window is
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        const QList<QLabel *> labels =
            tab.findChild<QGroupBox *>()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        const struct {
            int label;
            const char *lead;
            QUrl url;
        } links[] = {
            {3, "Web site: ", QUrl(QStringLiteral(N64_WEB_URL))},
            {4, "Email: ", QUrl(QStringLiteral("mailto:" N64_SUPPORT_EMAIL))},
        };
        for (const auto &link : links) {
            QLabel *label = labels[link.label];
            // The plain words before the link are measured in the label's own font, and 4 pixels
            // more land on the link's first letter. Changing the lead text in the tab means
            // changing it in the table above.
            const QPoint onLink(label->fontMetrics().horizontalAdvance(QLatin1String(link.lead)) + 4,
                                label->height() / 2);
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, onLink);
            // Checked first because takeLast() must not be called on an empty list.
            QVERIFY(!catcher.opened.isEmpty());
            QCOMPARE(catcher.opened.takeLast(), link.url);
        }
        // The handlers are registered for the whole process while the catcher is a local, so they
        // are removed before it goes away.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
};

QTEST_MAIN(TestTabAbout)
#include "test_tab_about.moc"
