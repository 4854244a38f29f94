/*
 * Builds the licence text once, as the rich text the licence box shows: a bold heading, then for
 * each section a bold title on its own line followed by its body. LICENSE_TEXT is a
 * namespace-scope constant filled by assembleLicenseText during static initialisation.
 */
#include "licensetext.h"

namespace {

// One section of the licence: its title line and its body paragraph.
struct Section
{
    const char* title;
    const char* body;
};

const char HEADING[] = "MORVANE LICENSE AGREEMENT";

// The sections appear in array order. Their texts go into rich text without escaping, so any < or
// & in them would be read as markup.
const Section SECTIONS[] = {
    {"1. Use of the program",
     "Dovrenta grants you, free of charge, the right to install Morvane on any number of "
     "computers and to use it for any lawful purpose, in research, teaching, diagnostics or "
     "commerce. No registration is needed and no fee is due, now or later. By installing or "
     "running the program you accept the terms of this agreement; if you do not accept "
     "them, remove the program and do not use it. The program remains the property of "
     "Dovrenta; this agreement gives you the right to use it, not the program itself. A "
     "laboratory may install it for all of its members at once."},
    {"2. Copying and passing it on",
     "You may make copies of Morvane and give them to others, on any medium and by any "
     "means, as long as every copy is complete and unchanged, carries this agreement and is "
     "given without charge beyond the cost of the medium. You may not sell the program, "
     "rent it out or offer it as part of a paid service. You may not remove or alter the "
     "product name, the version number or the notices shown in the About box, and you may "
     "not present the program as the work of anyone but its authors. Collections of free "
     "software may include it on the same terms, and should tell their users where the "
     "current version can be had."},
    {"3. Your data",
     "Morvane reads the chromatogram files you open and writes only the files you ask it to "
     "save or export. It sends nothing about you, your computer or your data to Dovrenta or "
     "to anyone else, and it keeps no settings or records of its own between runs. Pages "
     "you choose to open on the web, such as the online help, are shown in your own web "
     "browser and are subject to the terms of the site that serves them. The files you "
     "read, edit and save with the program remain yours, and so does the responsibility for "
     "keeping copies of them. Saving over a file replaces it: keep the original files from "
     "the sequencer in a safe place before you edit them."},
    {"4. No warranty",
     "The program is provided as it is, without a warranty of any kind, express or implied, "
     "including any warranty that it is fit for a particular purpose, free of faults or "
     "able to read every file produced by every sequencer. Base calls, quality values and "
     "every other result it shows are those stored in your files or derived from them; "
     "check them before you rely on them. The whole risk as to the quality and the "
     "performance of the program lies with you. Should the program prove faulty, you bear "
     "the cost of any service, repair or correction. Dovrenta may publish new versions at "
     "any time but is under no obligation to correct faults or to offer support."},
    {"5. Limitation of liability",
     "In no event shall Dovrenta or the authors of the program be liable to you or to "
     "anyone else for any damage, direct or indirect, arising out of the use of the program "
     "or the inability to use it, including lost or damaged data, lost time, lost profit or "
     "the failure of the program to work with other software, even if told in advance that "
     "such damage might occur. Where the law does not allow this limitation, liability is "
     "limited to the smallest amount the law permits. This agreement is the whole agreement "
     "between you and Dovrenta about the program. If any part of it is held invalid, the "
     "other parts remain in force, and it ends automatically when you break any of its "
     "terms."},
};

QString assembleLicenseText()
{
    // The two line breaks after the heading leave an empty line before the first section.
    QString text = QStringLiteral("<b>") + QLatin1String(HEADING) + QStringLiteral("</b><br><br>");
    for (const Section& section : SECTIONS) {
        // Each section becomes "<b>" + title + "</b><br>" + body + "<br><br>". The texts are read
        // as Latin-1.
        text += QStringLiteral("<b>") + QLatin1String(section.title) + QStringLiteral("</b><br>")
                + QLatin1String(section.body) + QStringLiteral("<br><br>");
    }
    return text;
}

} // namespace

const QString LICENSE_TEXT = assembleLicenseText();
