/*
 * Fills the About page once, in the constructor, with a column of labels inside one group box. The
 * widgets are children of the page or the box, so Qt deletes them with it, including the two
 * labels held just in local variables.
 */
#include "ui/TabAbout.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

// Both addresses are build settings (N64_WEB_URL, N64_SUPPORT_EMAIL).
#ifndef N64_WEB_URL
#error "N64_WEB_URL must be defined by the build"
#endif
#ifndef N64_SUPPORT_EMAIL
#error "N64_SUPPORT_EMAIL must be defined by the build"
#endif

TabAbout::TabAbout(QWidget *parent)
    : QWidget(parent)
{
    layout = new QVBoxLayout(this);
    setWindowTitle(tr("About"));
    groupBox = new QGroupBox(tr("Kestu Cartridge Driver/Dumper"), this);
    // Passing the box as parent also installs the layout on it.
    groupLayout = new QVBoxLayout(groupBox);

    // The toolkit is credited with the version this build was made with.
    QLabel *creditsLabel = new QLabel(tr("* Squirrel 3.1 stable\n"
                                         "    Copyright (c) 2003-2016 the Squirrel authors\n"
                                         "\n"
                                         "* Qt %1.%2\n"
                                         "    Copyright (c) %3 The Qt Company Ltd.")
                                          .arg(QT_VERSION_MAJOR)
                                          .arg(QT_VERSION_MINOR)
                                          .arg(QT_VERSION_MAJOR >= 6 ? 2022 : 2020),
                                      groupBox);
    // Each arg call fills the lowest-numbered marker left, so their order matters: a Qt 5.15 build
    // shows 5.15 and 2020, a Qt 6 build 2022.
    groupLayout->addWidget(creditsLabel);

    productLabel = new QLabel(tr("N64 Cartridge Dumper"), groupBox);
    groupLayout->addWidget(productLabel);

    // Not wrapped in tr, so the notice reads the same in every language.
    copyrightLabel = new QLabel(QString::fromUtf8("Copyright (c) 2026 the N64 Cartridge Dumper developers.\n"
                                                  "Free software under the GNU GPL, version 3 or later; no warranty."),
                                groupBox);
    groupLayout->addWidget(copyrightLabel);

    // The addresses come from the build, so they are escaped before they
    // become part of the link markup.
    const QString web = QString::fromUtf8(N64_WEB_URL).toHtmlEscaped();
    // One arg call replaces both %1 markers, making the address the link target and the visible
    // text.
    webLabel = new QLabel(tr("Web site: ") + QStringLiteral("<a href=\"%1\">%1</a>").arg(web), groupBox);
    // Without this a click would just emit linkActivated, which nothing here handles.
    webLabel->setOpenExternalLinks(true);
    groupLayout->addWidget(webLabel);

    const QString email = QString::fromUtf8(N64_SUPPORT_EMAIL).toHtmlEscaped();
    QLabel *emailLabel =
        new QLabel(tr("Email: ") + QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(email), groupBox);
    emailLabel->setOpenExternalLinks(true);
    groupLayout->addWidget(emailLabel);

    // The text holds no markup, so the label shows it as plain text and keeps its line breaks and
    // indentation.
    descriptionLabel = new QLabel(tr("This program and device, called set, enables to:\n"
                                     "- make game backups from owned cartridges and play them on PC,\n"
                                     "- transfer game saves between cartridge and PC,\n"
                                     "- test written by yourself games directly on console \n"
                                     "  (rewritable cartridge required).\n"),
                                  groupBox);
    groupLayout->addWidget(descriptionLabel);

    layout->addWidget(groupBox);
}
