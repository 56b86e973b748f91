// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-ppd: writes a panel definition (.ppd) from a readable text description, exports a
// document (.ppf) to a PDF, SVG or PNG of its printout, checks a document's design, fills a
// document's port labels from a CSV sheet (or one for each device of a DCIM export) and writes
// them back out, prints a document on a print queue and keeps the queue's calibration. The help
// text below is the tool's manual; keep it in step with PanelDescription.cpp, DocumentExport.cpp,
// DocumentLint.cpp, LabelTool.cpp, DocumentPrint.cpp and model/LabelSheet.cpp.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/DocumentExport.h"
#include "cli/DocumentLint.h"
#include "cli/DocumentPrint.h"
#include "cli/LabelTool.h"
#include "cli/ToolDocument.h"
#include "core/Errors.h"
#include "core/Stream.h"
#include "formats/PanelDescription.h"

#ifndef QM_VERSION
// The value --version shows when the build defines no QM_VERSION of its own. The #ifndef around it
// lets a definition from the compiler's command line win; such a definition has to be something
// std::cout can print, so a quoted string rather than bare words.
#define QM_VERSION "unknown"
#endif

namespace {

// Goes to the standard error after the message of a usage error, so it stays short enough to leave
// that message in view. It is one literal joined from adjacent pieces: a new line needs its own \n
// inside the quotes, or it runs into the next one. The SYNOPSIS in kHelp repeats these forms by
// hand, so an option added to one has to be added to the other.
const char* const kUsage =
    "Usage: quillmark-ppd [--check] [--force] DESCRIPTION [OUTPUT.ppd]\n"
    "       quillmark-ppd export [--paper A4|Letter|A3] [--portrait] [--dpi N]\n"
    "                     [--strict] [--force] DOCUMENT.ppf... OUTPUT.pdf|.svg|.png\n"
    "       quillmark-ppd export --tape WIDTH [--dpi 180|360] [--strict] [--force]\n"
    "                     DOCUMENT.ppf... OUTPUT.pdf|.png\n"
    "       quillmark-ppd lint DOCUMENT.ppf [--tape WIDTH [--dpi 180|360]]\n"
    "       quillmark-ppd fill [--force] [SHEET OPTIONS] PANEL.ppd LABELS.csv OUTPUT.ppf\n"
    "       quillmark-ppd rack PORTS.csv --panel [DEVICE=]PANEL.ppd... --out FOLDER\n"
    "                     [SHEET OPTIONS] [--force]\n"
    "       quillmark-ppd labels [--force] DOCUMENT.ppf [OUTPUT.csv]\n"
    "       quillmark-ppd print [--printer NAME] [--copies N] [--paper A4|Letter|A3]\n"
    "                     [--portrait] [--tape WIDTH] [--strict] DOCUMENT.ppf\n"
    "       quillmark-ppd printers\n"
    "       quillmark-ppd calibration --printer NAME [--x-scale PCT] [--y-scale PCT]\n"
    "                     [--x-offset MM] [--y-offset MM] | [--reset]\n"
    "       SHEET OPTIONS: [--device NAME] [--numbering rows|alternate]\n"
    "                      [--text COLUMN] [--line2 COLUMN] [--height MM|fit] [--new]\n"
    "       quillmark-ppd --help | --version\n";

const char* const kHelp =
    R"(NAME
    quillmark-ppd - write a Quillmark panel definition from a text description,
    export a Quillmark document to PDF, SVG or PNG, check its design, fill
    its port labels from a CSV sheet or a DCIM export and write them out as
    a sheet, or print it on a printer and keep that printer's calibration

SYNOPSIS
    quillmark-ppd [--force] DESCRIPTION OUTPUT.ppd
    quillmark-ppd --check DESCRIPTION
    quillmark-ppd export DOCUMENT.ppf... OUTPUT.pdf|.svg|.png
                  [--paper A4|Letter|A3] [--portrait] [--dpi N] [--strict]
                  [--force]
    quillmark-ppd export DOCUMENT.ppf... OUTPUT.pdf|.png --tape WIDTH
                  [--dpi 180|360] [--strict] [--force]
    quillmark-ppd lint DOCUMENT.ppf [--tape WIDTH [--dpi 180|360]]
    quillmark-ppd fill [--force] PANEL.ppd LABELS.csv OUTPUT.ppf
                  [--device NAME] [--numbering rows|alternate]
                  [--text COLUMN] [--line2 COLUMN]
    quillmark-ppd rack PORTS.csv --panel PANEL.ppd
                  [--panel DEVICE=PANEL.ppd]... --out FOLDER
                  [--device NAME] [--numbering rows|alternate]
                  [--text COLUMN] [--line2 COLUMN] [--force]
    quillmark-ppd labels [--force] DOCUMENT.ppf [OUTPUT.csv]
    quillmark-ppd print [--printer NAME] [--copies N] [--paper A4|Letter|A3]
                  [--portrait] [--tape WIDTH] [--strict] DOCUMENT.ppf
    quillmark-ppd printers
    quillmark-ppd calibration --printer NAME [--x-scale PCT] [--y-scale PCT]
                  [--x-offset MM] [--y-offset MM]
    quillmark-ppd calibration --printer NAME --reset
    quillmark-ppd --help | --version

DESCRIPTION
    Quillmark draws a patch panel from a panel definition file (.ppd): the
    outline of the front plate, the grid of port circles and the label rows
    that the paper labels are placed on. quillmark-ppd reads a text
    description of such a panel, checks that Quillmark can use it, and
    writes the .ppd file. Nothing is written when the description has a
    fault; OUTPUT.ppd is replaced when it exists.

    quillmark-ppd export prints a Quillmark document (.ppf) into a PDF, SVG
    or PNG file at real size, as Quillmark prints it, or the label rows of
    several documents packed on shared pages; see EXPORT.
    quillmark-ppd lint lists what would print wrongly; see LINT.

    quillmark-ppd fill makes a document whose port labels come from a
    sheet of one line per port, and quillmark-ppd labels writes such a
    sheet from a document; see LABELS. quillmark-ppd rack makes a document
    for every device of a DCIM system's export of front ports; see DCIM
    EXPORTS.

    quillmark-ppd print prints a document on a printer as Quillmark's
    Print does, with the printer's calibration; quillmark-ppd printers
    lists the printers and quillmark-ppd calibration shows or changes a
    printer's calibration; see PRINTING.

OPTIONS
    --check      Check DESCRIPTION only; write nothing.
    --force      Replace an output file that is read-only (see FILES).
    -h, --help   Show this text and exit.
    --version    Show the version and exit.
    --           End of options (for a DESCRIPTION that starts with '-' or
                 is named 'export', 'lint', 'fill', 'rack', 'labels', 'print',
                 'printers' or 'calibration').

DESCRIPTION FORMAT
    A description is a text file with one statement per line: a keyword
    followed by numbers, separated by spaces or tabs. '#' starts a comment
    that runs to the end of the line; blank lines are ignored. Keywords are
    lower case. Numbers are decimal with an optional sign, '.' as the
    decimal point and an optional exponent (12, -3.5, +0.25, 1e2); each is
    a length in millimetres, X growing to the right and Y growing
    downwards. The statements may come in any order.

    outline TOP LEFT BOTTOM RIGHT
        The front plate. BOTTOM must be below TOP and RIGHT right of LEFT.
        Required.

    radius R
        The radius of every port circle; above 0. Required.

    columns X1 X2 ...
        The X of each port column's centre, one or more. The ports of each
        row are numbered from 1 in column order.

    column-grid FIRST PITCH COUNT
        COUNT columns (a whole number from 1 to 1000) from X = FIRST, PITCH
        apart (above 0). 'columns' and 'column-grid' may be given several
        times; their columns are joined in the order of the lines, and all
        of them together must be in strictly ascending order.

    port-rows Y1 Y2 ...
        The Y of each port row's centre, one or more, in any order.

    label LEFT WIDTH HEIGHT
        The left edge, width and height of every label row; WIDTH and
        HEIGHT above 0. Required when there are label rows.

    label-rows T1 T2 ...
        The top edge of each label row, one or more, in strictly ascending
        order.

    Every statement except 'columns' and 'column-grid' may be given only
    once. Without 'columns' or 'port-rows' the panel has no ports; without
    'label-rows' it has no label rows.

CHECKS
    quillmark-ppd stops at the first fault, with a message of the form
        DESCRIPTION:LINE: what is wrong
    A fault that belongs to no line (a missing 'outline' or 'radius') is
    reported at the last line. Faults are:
      - an unknown statement, or one given twice;
      - a word that is not a number, or the wrong count of numbers;
      - an outline, radius, pitch, label width or label height that is not
        above 0, or a column count that is not a whole number from 1 to
        1000;
      - port columns or label rows out of ascending order;
      - a missing 'outline' or 'radius', or label rows without 'label';
      - a label row or a port circle that reaches outside the outline;
      - label rows that overlap.

OUTPUT
    The .ppd file is little-endian binary without a header. Lengths are
    IEEE 754 doubles (8 bytes), counts signed 32-bit integers (4 bytes):
        offset              content
        0                   TOP LEFT BOTTOM RIGHT R LEFT WIDTH HEIGHT
        64                  Nc, the number of port columns
        68                  the Nc port column centres
        68 + 8 Nc           Nr, the number of port rows
        72 + 8 Nc           the Nr port row centres
        72 + 8 (Nc + Nr)    Nl, the number of label rows
        76 + 8 (Nc + Nr)    the Nl label row tops
    It is exactly 76 + 8 (Nc + Nr + Nl) bytes long.

EXPORT
    quillmark-ppd export DOCUMENT.ppf... OUTPUT.pdf|.svg|.png
                  [--paper A4|Letter|A3] [--portrait] [--dpi N] [--strict]
                  [--force]

    Prints the document through Quillmark's own printing, as Print to a
    PDF file does: the label rows at real size, each with a frame 0.5 mm
    outside it and ten cut marks, touching rows framed as one piece, and
    the texts, bars and fields on them. The panel's corner (0, 0) is placed
    10 mm inside the printable area, which starts 10 points (3.5 mm) inside
    the edges of the paper. A panel wider than the printable width less
    20 mm is printed again, shifted left, so that the right end of its
    outline comes 10 mm inside the right edge of the printable area. When
    these two copies leave part of the panel off the paper (a portrait
    page), copies at equal steps between them fill the gap, neighbours
    overlapping by at least 20 mm, so that every part of every label row is
    printed and a label at a seam is whole on one of them. Each copy goes
    10 mm below the one before, or on a new page when it does not fit.

    Given several documents, as Quillmark's File > Export Several does, the
    label rows of all of them share the pages: each row, or each group of
    touching rows, with its frame and short cut marks (1 to 3 mm from the
    row), side by side and stacked on as few pages as they fit. A caption
    above each piece names its document by its whole file name, its row
    and, for a row in pieces, the piece. A row that fits the page's width
    is never cut; a longer one is cut to fill the room left in a row and
    goes on in the next, each cut made where no text stands or the next
    piece begun at the text it would split, so that every label the
    single printout shows is whole on one piece, also a text that runs
    past the end of its row. Paper too narrow for that is refused.

    The format is the output's extension, in any letter case: .svg gives
    SVG, .png gives PNG, any other name a PDF. An SVG or PNG shows the whole
    sheet of paper at real size: an SVG has its width and height in
    millimetres, a PNG records its resolution. A printout of several pages
    gives one image a page, OUTPUT-1.svg, OUTPUT-2.svg and so on; a single
    page gives OUTPUT.svg itself. Existing page files are replaced without
    asking (Quillmark's Export asks first).

    --paper A4|Letter|A3   The paper, in any letter case; A4 by default.
                           --paper=A3 works too.
    --portrait             Portrait pages; landscape by default, as
                           Quillmark's printer is.
    --dpi N                The resolution of a PNG in dots per inch, a whole
                           number from 10 to 600; 300 by default. --dpi=N
                           works too. Only for a PNG output.
    --strict               Export nothing when a design has a problem.

    The design is checked first, as lint checks it: each problem is written
    to the standard error, and the export goes on unless --strict is given
    (then the exit status is 1).

    The panel definition is the .ppd file that the document names. When
    that file has moved, a file of the same name in the working directory
    or beside the document is taken, in that order; on a terminal, the
    tool then asks for its path (Enter gives up). The export stops with
    a message when the document cannot be read, has a version Quillmark
    does not know, is damaged, or when its panel definition cannot be
    found or read. The output is replaced only when the whole printout
    has been written; otherwise existing files are kept.

    No display and no printer are needed: the export runs on Qt's
    offscreen platform unless QT_QPA_PLATFORM names another.

        quillmark-ppd export rack3.ppf rack3.pdf --paper Letter
        quillmark-ppd export rack3.ppf rack3.png --portrait --dpi 150
        quillmark-ppd export rack/*.ppf rack.pdf

LINT
    quillmark-ppd lint DOCUMENT.ppf

    Checks the design as Quillmark's Edit > Check Design does, with texts
    measured in the printer's font, and writes one line for each problem:
        DOCUMENT.ppf: row 1, port 3: text "Uplink" overlaps the text at port 4
    The row is the label strip, counted from the top; the port is the one
    nearest to the figure. The problems are:
      - a text whose box overlaps another text's box on the same strip;
      - a text that runs past the left or right end of its strip, or is
        taller than the strip;
      - a bar or background field that reaches past the strip;
      - an empty text ("{?}", as the edit dialog leaves one).
    Nothing is written for a design without problems. The document is
    read as for export. With --tape WIDTH it also names what would not fit
    on that tape (see TAPE).

LABELS
    quillmark-ppd fill PANEL.ppd LABELS.csv OUTPUT.ppf
    quillmark-ppd labels DOCUMENT.ppf [OUTPUT.csv]

    fill makes a new document on the panel PANEL.ppd with a label for each
    line of the sheet LABELS.csv, as File > Import Labels... in Quillmark
    does, and writes it to OUTPUT.ppf. A label is a text at its port's
    point: the X of the port column and the middle of the label row, where
    a click on the port snaps. Label rows count from 1 top to bottom, ports
    from 1 left to right, as the panel numbers them.

    The sheet is CSV (RFC 4180): a field in double quotes may hold the
    separator, line breaks and doubled quotes. The separator is a comma, a
    semicolon or a tab, whichever the first line uses. The text is UTF-8,
    with or without byte order mark, or Windows-1252 when it is not valid
    UTF-8. The first line names the columns, in any order and letter case:

        row      the label row                              required
        port     the port                                   required
        text     the label; a cell of two lines makes a     required
                 label of two lines; empty (with line2
                 empty too): no text at the port
        line2    a second line
        color    the text colour, #RRGGBB; black if empty
        fill     a background field #RRGGBB under the port, from the
                 midpoint before it to the midpoint after it; neighbouring
                 ports of a row with one fill share one field
        height   the text height in mm, at least 2.5 (a text's characters
                 are its height less 2 mm tall, so a smaller text prints
                 nothing or wrongly) and at most twice the label height
                 (as the edit dialog takes it); if empty, as --height says

    Other columns are not used; their names are said once on the standard
    error. A sheet without row and port columns is read as a DCIM export
    (see DCIM EXPORTS).

    Heights take a decimal point or comma. A port may be named once.
    Labels are stored in Windows-1252; a character that it cannot hold is
    a fault. Blank lines are skipped; a sheet with no other line below its
    header has no labels and is refused. The first fault stops fill with a
    message of the form
        LABELS.csv:LINE: column 'NAME': what is wrong
    (LABELS.csv: the sheet has no labels; ... for a sheet without labels)
    and nothing is written: an existing OUTPUT.ppf stays as it was. Where
    a message quotes the sheet, control characters and bytes that are not
    UTF-8 are shown as \xNN, invisible characters such as U+202E as
    \u202E.

    labels writes the port labels of a document as such a sheet (UTF-8
    with a byte order mark, so that spreadsheets take it for UTF-8; comma
    separated, every column named, CRLF line ends) to OUTPUT.csv, or to
    the standard output; fill gives the same figures back from it. Bars,
    texts that stand elsewhere or are taller than fill takes, and fields
    that do not cover whole ports are left out, and their count is said on
    the standard error.

        quillmark-ppd fill 19in-2U-48port.ppd rack3.csv rack3.ppf
        quillmark-ppd labels rack3.ppf rack3.csv

DCIM EXPORTS
    quillmark-ppd fill PANEL.ppd PORTS.csv OUTPUT.ppf [SHEET OPTIONS]
    quillmark-ppd rack PORTS.csv --panel PANEL.ppd
                  [--panel DEVICE=PANEL.ppd]... --out FOLDER
                  [SHEET OPTIONS] [--force]

    A sheet whose header has the columns Name and Device and no row or
    port column is a DCIM system's list of front ports, one line per port:
    NetBox's list export (ID, Name, Device, Label, Type, Color, Rear Port,
    Position, Description, ... or Name, Device, Label, Type, Color,
    Positions, Mappings, Description, ...) and its bulk-import form
    (device, name, label, type, color, ..., description) are read as they
    are. Column names match in any letter case; other columns are not used.

        Device   the device the port belongs to
        Name     the port; its number is the number the name ends in
                 ("Port 7", "7", "FP07" and "A-07" are port 7)
        Label    the label text; empty: the port's text is left as it is
        Color    a background field under the port, RRGGBB with or
                 without '#'; empty: none, as an empty fill in LABELS

    A port may be named once for each device. fill takes the lines of one
    device: a sheet of several devices needs --device. rack writes
    FOLDER/DEVICE.ppf for every device (FOLDER is made if it is missing),
    each on the panel given for it with --panel DEVICE=PANEL.ppd, or else
    on the one given with --panel PANEL.ppd. In the file name, every
    character of the device's name other than a letter, a digit, '.', '-'
    or '_' becomes '_'. Nothing at all is written when a device has no
    panel, two devices give one file name, or any line is refused.

    A document that exists (OUTPUT.ppf, FOLDER/DEVICE.ppf) is updated, not
    replaced: a port's label replaces the lines of the text at that port,
    which keeps its height, colour and place unless the sheet gives them;
    ports without a text get new ones; every other figure stays. A
    document on another panel, or one that cannot be read, is refused
    before anything is written. Each document gets a line on the standard
    output: written (new), updated (labels added, replaced, removed) or
    unchanged (not written again).

    --device NAME          Only the lines of this device; a device that the
                           sheet does not name is refused.
    --numbering rows       Port numbers run along the label rows: 1 to k on
                           the first row of k ports, k + 1 to 2k on the
                           next, and so on. The default.
    --numbering alternate  Odd ports on the top row, even ports on the
                           row below, as many 48-port panels number them;
                           only for panels of two label rows.
    --text COLUMN          The label text from this column (Description,
                           say) rather than Label.
    --line2 COLUMN         A second line of text from this column.
    --height fit           The texts of the sheet without a height of their
                           own get one height, the largest (from 3.5 mm up
                           to the label height) at which every one stays
                           within its port's stretch of the strip, so that
                           none touches its neighbour. The default, for
                           every sheet fill and rack read. A text that
                           cannot fit even at 3.5 mm keeps 3.5 mm, and
                           lint names it.
    --height MM            Those texts get MM millimetres (at least 2.5).
    --new                  Every document starts afresh: an existing one is
                           replaced, whatever it holds.

    A port number beyond the panel is refused with the line that gives it.

        quillmark-ppd fill 19in-2U-48port.ppd ports.csv sw1.ppf --device sw1
        quillmark-ppd rack ports.csv --panel 19in-2U-48port.ppd
                      --panel core1=19in-1U-48port-hd.ppd --out labels
                      --numbering alternate

PRINTING
    quillmark-ppd print [--printer NAME] [--copies N] [--paper A4|Letter|A3]
                  [--portrait] [--strict] DOCUMENT.ppf
    quillmark-ppd printers
    quillmark-ppd calibration --printer NAME [--x-scale PCT] [--y-scale PCT]
                  [--x-offset MM] [--y-offset MM]
    quillmark-ppd calibration --printer NAME --reset

    print prints the document on a printer of the print system (CUPS) as
    Quillmark's File > Print does: the printout of EXPORT at real size, on
    the printer's printable area of the chosen paper, corrected by the
    calibration that Quillmark's File > Printer Setup keeps for that
    printer. The printout is made as a PDF and handed to the printer's
    queue, as lp hands a file; the printer's name and the job's number are
    written to the standard output. The design is checked first, as for
    export.

    --printer NAME         The printer; if not given, the one LPDEST or
                           PRINTER names, as for lp, or the default
                           printer.
    --copies N             N copies, a whole number from 1 to 999; 1 by
                           default.
    --paper A4|Letter|A3   The paper, in any letter case; A4 by default.
    --portrait             Portrait pages; landscape by default, as
                           Quillmark's printer is.
    --strict               Print nothing when the design has a problem.
    The options with a value take it after '=' too (--copies=2).

    print stops with a message and prints nothing when there is no such
    printer, no printer at all or no default printer, when the printer
    does not accept jobs (cupsreject; cupsaccept lets it take them), when
    it has no paper of that size, or when the print system does not
    answer within 10 seconds. A stopped printer (cupsdisable) takes the
    job and holds it: print then warns that the job waits until the
    printer is started again (cupsenable), and exits with 0.

    On a tape printer, print prints tape labels instead (see TAPE).

    printers writes the printers, one a line; the line of the default
    printer ends in (default).

    calibration shows the calibration Quillmark keeps for a printer, the
    same that File > Printer Setup shows for it:
        printer Office
        x-scale 98 %
        y-scale 100 %
        x-offset 0 mm
        y-offset 0 mm

    A scale makes the printout larger (above 100) or smaller across (X)
    or down (Y) the page, from the corner of the printable area; an
    offset moves it right (X) or down (Y). Scales go from 50 to 200 per
    cent, offsets from -50 to 50 millimetres, with '.' as the decimal
    point. The options given change their values and keep the others, and
    the result is shown; --reset removes the printer's calibration. A name
    the print system does not know is warned about, and its calibration
    kept all the same. Print to a file, export and the calibration page
    are never calibrated.

    The print system is the one Quillmark prints on: the server named by
    CUPS_SERVER, or the local one.

        quillmark-ppd printers
        quillmark-ppd calibration --printer Office --x-scale 98.5
        quillmark-ppd print rack3.ppf --printer Office --copies 2

TAPE
    quillmark-ppd print DOCUMENT.ppf --printer NAME [--tape WIDTH]
    quillmark-ppd export DOCUMENT.ppf... OUTPUT.pdf|.png --tape WIDTH
                  [--dpi 180|360]
    quillmark-ppd lint DOCUMENT.ppf --tape WIDTH [--dpi 180|360]

    On label tape each label row of the design (rows that touch, joined)
    is one label, at real size along the tape: as long as its paper frame
    (the strip and 0.5 mm at each end), its texts at their ports. Across
    the tape the strip is centred on the band the printer really prints;
    what of the frame lies beyond the band is left off (the tape's edge is
    the cut), and a figure that would reach beyond it is named, as lint
    names problems:
        DOCUMENT.ppf: row 1, port 5: the text "Uplink" does not fit on
        12 mm tape (9.9 mm printable)
    Nothing is scaled to fit.

    A tape printer is a printer whose page sizes are all at most 40 mm
    wide and whose driver is Debian's tape driver (printer-driver-ptouch:
    its 180 and 360 dpi tape models) or the LabelManager models of
    printer-driver-dymo. Its tapes are the ones its PPD offers; --tape
    WIDTH (millimetres: 6, 9, 12, 18, 24) chooses one, otherwise the one
    Quillmark's Printer Setup keeps for the printer, otherwise the PPD's
    default. The printer's calibration applies along the tape only (its
    x-scale). One job is sent for each label length.

    export --tape writes one PDF page a label at the tape's size, or, for
    a .png, one black-and-white image a label at the printer's dots, as
    long as the label and as wide as the printable band (for other tape
    tools). Files are never calibrated. Without a printer the tapes are
    those of the tape driver's 128-pin 180 dpi head; --dpi 360 takes its
    360 dpi head.

        quillmark-ppd lint rack3.ppf --tape 12
        quillmark-ppd print rack3.ppf --printer PT-P700 --tape 12
        quillmark-ppd export rack3.ppf rack3.png --tape 12

FILES
    Every output is written whole beside its name, its writer's errors
    checked and its data synced, and then renamed over it, and its folder
    is synced, so that a failure, a full disk, a file-size limit or a power
    cut leaves either the old file or the new one, and a failure exits
    with 1. An output that is a symbolic link is written to the file the
    link names; the link stays. Only a regular file is replaced: a folder,
    device, pipe or socket as the output is refused. An output whose write
    permission bits are all clear (chmod a-w) is not replaced, also when
    run as root: the command stops with a message unless --force is given
    (to the panel writer, export, fill, rack and labels). A replaced file
    keeps its permissions, owner and group (as far as the user may set
    them) and its extended attributes and access lists. export and labels
    never write over what they read, nor over a document or panel
    definition: an output that is one of the inputs or ends in .ppf or
    .ppd is refused before anything is read. rack and an export of several
    image pages write all their files or none: when one cannot take its
    name, those renamed before it get their old content back, and the
    message names the file that failed.

    A DOCUMENT or sheet may be a pipe, or '-' for standard input; a
    document read from standard input whose panel definition is missing is
    named, not asked for. An option with a value may be given once (but
    --panel, once for each device).

EXIT STATUS
    0 on success, 1 when the description or document is faulty or a file
    cannot be read or written, when lint finds a problem, or when print
    printed nothing, 2 on wrong use of the command line.

EXAMPLE
    A 19-inch panel of one height unit with 24 ports and a label strip
    above them:

        # 19-inch patch panel, 1U, 24 ports
        outline     0 0 44.45 482.6
        radius      5.5
        column-grid 57.3 16 24
        port-rows   27.5
        label       49.3 384 8
        label-rows  7

    quillmark-ppd 19in-1U-24port.panel 19in-1U-24port.ppd writes a file of
    76 + 8 (24 + 1 + 1) = 284 bytes. Quillmark lists the .ppd files of
    the folder it starts in; the panels that come with it are in
    share/quillmark/panels of its installation, with their descriptions.
)";

// Reports a wrong command line and gives back the exit status, so that callers can write return
// UsageError(...) and leave main in one step. Message comes without the program's name and without
// a line break, as both are added here. The panel writer in main, RunCommand and the printers
// command all end here on wrong use, which keeps their wording and status alike.
int UsageError(const std::string& Message) {
  // The standard error is used so that output redirected to a file or a pipe, such as a sheet from
  // labels, never gets the usage text mixed into it.
  std::cerr << "quillmark-ppd: " << Message << '\n' << kUsage;
  // Status 2 means the command line was wrong, 1 that the work itself failed. Scripts can tell the
  // two apart, so a failure to read or write a file must not be sent through here.
  return 2;
}

// Runs one command word: Parse turns the arguments into TOptions, then help is answered or Run
// does the work and its result becomes the exit status. TOptions must be default-constructible and
// have a Help member that tests as a bool. Callers name TOptions explicitly because it cannot be
// deduced from a lambda passed for the std::function parameter; once it is named, the lambda
// converts.
template <typename TOptions>
int RunCommand(int argc, char** argv, TOptions (*Parse)(const std::vector<std::string>&),
               const std::function<int(const TOptions&)>& Run) {
  // Declared before the try so that it outlives it: Help and Run need the parsed options after the
  // handler's scope has closed.
  TOptions Options;
  // Only parsing is inside the try. Run is called after it, so an exception thrown by the work is
  // not reported as wrong use of the command line.
  try {
    // Skips the program's name and the command word. This needs argc to be at least 2, which the
    // argc > 1 tests in main ensure before they call. For "quillmark-ppd fill -h" argc is 3 and
    // Parse gets the single argument "-h"; for a bare "quillmark-ppd fill" both pointers are equal
    // and Parse gets an empty list, which it has to judge itself.
    Options = Parse(std::vector<std::string>(argv + 2, argv + argc));
  } catch (const qm::TUsageError& E) {
    // Nothing has been read or written by the command's Run at this point, so wrong use leaves the
    // files as they were.
    return UsageError(E.what());
  }
  // Tested before Run because a parser may stop checking once help is asked for, as TFillOptions
  // says of its Help: the other fields can then be empty or incomplete, and Run must not see them.
  if (Options.Help) {
    // Help that was asked for is a result, not an error: it goes to the standard output, where it
    // can be piped into a pager, and the status is 0. A command word has no help of its own; the
    // whole manual is shown.
    std::cout << kHelp;
    return 0;
  }
  // The status passes through unchanged, so the command's function decides between 0 and 1 and
  // main adds nothing to it.
  return Run(Options);
}

}  // namespace

// Chooses the command by the first argument and, when that is none of the command words, works as
// the panel writer: it collects options and file names, parses the description, encodes it in
// memory and only then touches the output. The word counts only in first place. "quillmark-ppd
// --force fill a b" therefore goes to the panel writer, which finds three file names and refuses
// them. A description named like a command needs "--" before it, as this makes "--" the first
// argument.
int main(int argc, char** argv) {
  // A file-size limit makes a write fail, as a full disk does, rather than end the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  // The argc test has to come first: without arguments argv[1] is a null pointer, and a
  // string_view must not be made from one. The string_view also makes == compare the characters,
  // where two char pointers would be compared by address. The tests for the other command words
  // below are built the same way.
  if (argc > 1 && std::string_view(argv[1]) == "export")
    return RunCommand<qm::TExportOptions>(argc, argv, qm::ParseExportArguments, [](const auto& O) {
      // Export takes one stream only, for its messages, because its result goes into the output
      // files the user names and not to the standard output.
      return qm::ExportDocument(O, std::cerr);
    });
  // The whole word is compared, not its beginning, so the order of these tests does not matter,
  // not even for "print" and "printers". A misspelt word such as "lnt" matches none of them and is
  // taken as the name of a description further down.
  if (argc > 1 && std::string_view(argv[1]) == "lint")
    return RunCommand<qm::TLintOptions>(argc, argv, qm::ParseLintArguments, [](const auto& O) {
      // The status matters as much as the text here: according to the manual, lint exits with 1
      // when it finds a problem, so a build script can stop on it without reading the lines.
      return qm::LintDocument(O, std::cout, std::cerr);
    });
  if (argc > 1 && std::string_view(argv[1]) == "fill")
    return RunCommand<qm::TFillOptions>(argc, argv, qm::ParseFillArguments, [](const auto& O) {
      // The standard output gets the line that says whether the document was written, updated or
      // left unchanged, the standard error gets the faults and the unused columns. Keeping the two
      // in this order matters, as both parameters are std::ostream and the compiler would not
      // notice them swapped.
      return qm::FillDocument(O, std::cout, std::cerr);
    });
  // Unlike fill, rack takes its output as a folder and may be given several panels, so it has an
  // options type and a parser of its own, though both read the sheet through the same
  // TSheetColumns.
  if (argc > 1 && std::string_view(argv[1]) == "rack")
    return RunCommand<qm::TRackOptions>(argc, argv, qm::ParseRackArguments, [](const auto& O) {
      return qm::RackDocuments(O, std::cout, std::cerr);
    });
  if (argc > 1 && std::string_view(argv[1]) == "labels")
    return RunCommand<qm::TLabelsOptions>(argc, argv, qm::ParseLabelsArguments, [](const auto& O) {
      // Without an output file the sheet itself goes to std::cout. Nothing else may be printed
      // there on this path, before or after the call, or it would become part of the CSV; this is
      // why the count of figures left out goes to the standard error.
      return qm::ExportLabels(O, std::cout, std::cerr);
    });
  if (argc > 1 && std::string_view(argv[1]) == "print")
    return RunCommand<qm::TPrintOptions>(argc, argv, qm::ParsePrintArguments, [](const auto& O) {
      // The printer's name and the job's number go to the standard output, so a script can pick up
      // the job without sorting it out from warnings about the design or a stopped printer.
      return qm::PrintDocument(O, std::cout, std::cerr);
    });
  // This command does not go through RunCommand, because its parser returns a plain bool and not
  // an options type with a Help member. The steps are the same, written out: parse, answer help,
  // turn a TUsageError into status 2, then do the work.
  if (argc > 1 && std::string_view(argv[1]) == "printers") {
    try {
      // True means that help was asked for; false means that the arguments were accepted and the
      // list can be written. A wrong argument comes as a TUsageError instead, so the bool carries
      // no fault.
      if (qm::ParsePrintersArguments(std::vector<std::string>(argv + 2, argv + argc))) {
        std::cout << kHelp;
        return 0;
      }
    } catch (const qm::TUsageError& E) {
      // Keep this in step with the handler in RunCommand, so that wrong use of printers looks the
      // same as for the other commands.
      return UsageError(E.what());
    }
    // Outside the try, as Run is in RunCommand, so that only the parsing of the arguments can lead
    // to the usage text.
    return qm::ListPrinters(std::cout, std::cerr);
  }
  // The last of the command words. Whatever passes this test belongs to the panel writer, so a new
  // command has to be tested above the code that follows, and its name added to the manual's note
  // on "--".
  if (argc > 1 && std::string_view(argv[1]) == "calibration")
    return RunCommand<qm::TCalibrationOptions>(
        argc, argv, qm::ParseCalibrationArguments,
        [](const auto& O) { return qm::RunCalibration(O, std::cout, std::cerr); });
  // With --check the run ends after parsing and encoding. It also changes how many file names are
  // expected, from two to one, which is why they are counted only after the loop: --check may
  // stand after the description.
  bool CheckOnly = false;
  // Passed on to ReplaceFile at the end. Together with --check it is accepted and has no effect,
  // since nothing is written then.
  bool Force = false;
  // The file names in the order given: the description first, then the output. Options may stand
  // between them, so "a.panel --force a.ppd" gives the same two entries as with --force in front.
  std::vector<std::string> Files;
  // True while a leading '-' still marks an option. The first "--" clears it and nothing sets it
  // again, so every later argument is a file name, whatever it looks like.
  bool Options = true;
  // Starts at 1 to skip the program's name. Without arguments the loop does nothing, and the count
  // of file names below reports the wrong use.
  for (int I = 1; I < argc; ++I) {
    // A view of the argument, not a copy. This is sound because the strings of argv live as long
    // as the program; the names that are kept are copied into Files.
    const std::string_view Arg = argv[I];
    // Acts as soon as it is met, so the order of the arguments counts: "--help --bogus" shows the
    // manual and returns 0, while "--bogus --help" stops at the unknown option with status 2. The
    // number of file names is not checked in either case.
    if (Options && (Arg == "-h" || Arg == "--help")) {
      std::cout << kHelp;
      return 0;
    }
    // Like help, this ends the run at once with status 0, before any file is opened.
    if (Options && Arg == "--version") {
      std::cout << "quillmark-ppd " << QM_VERSION << '\n';
      return 0;
    }
    if (Options && Arg == "--check") {
      CheckOnly = true;
    } else if (Options && Arg == "--force") {
      Force = true;
    } else if (Options && Arg == "--") {
      // The "--" itself is dropped. In "-- -x.panel out.ppd" the file names are "-x.panel" and
      // "out.ppd"; a second "--" would be kept as a file name, because Options is false by then.
      Options = false;
    } else if (Options && Arg.size() > 1 && Arg[0] == '-') {
      // Reached only after the known options have been tried, so a new option has to get its
      // branch above this one. The test for more than one character lets a lone "-" through as a
      // file name, and an empty argument as well, for which Arg[0] must not be read.
      return UsageError("unknown option '" + std::string(Arg) + "'");
    } else {
      // Copies the view into a string of its own, since Files holds std::string and the streams
      // and messages below use it as such.
      Files.emplace_back(Arg);
    }
  }
  // Exact counts: one name with --check, two without. "--check a.panel a.ppd" has two and is
  // refused rather than having its output ignored. The test also guards the indexing below:
  // Files[0] exists in both cases, Files[1] only without --check.
  if (Files.size() != (CheckOnly ? 1u : 2u))
    return UsageError(CheckOnly ? "--check takes one DESCRIPTION"
                                : "a DESCRIPTION and an OUTPUT.ppd are needed");

  // A reference into Files, which is not changed after the loop; adding to Files further down
  // could move its strings and leave this dangling.
  const std::string& Description = Files[0];
  std::ifstream In(Description);
  // A stream that fails to open does not throw but only sets its fail state, so it has to be asked
  // here. Otherwise the parser would see an empty description and report a missing statement
  // rather than the missing file.
  if (!In) {
    // errno still holds the reason of the failed open, for instance that the file does not exist.
    // Any call added between the open and this line could overwrite it.
    std::cerr << Description << ": cannot be read: " << std::strerror(errno) << '\n';
    return 1;
  }
  // Holds the finished .ppd in memory, so the output is not touched until the whole description
  // has proved good. The data is binary and may contain zero bytes, so its length must come from
  // size() and never from a search for a terminating zero. The manual's example with 24 columns,
  // one port row and one label row gives 76 + 8 (24 + 1 + 1) = 284 bytes.
  std::string Bytes;
  try {
    // The description is parsed first and its result encoded at once. Both steps also run for
    // --check, so a description that passes the check has been through the same code as one that
    // is written.
    Bytes = qm::EncodePanelDefinition(qm::ParsePanelDescription(In));
  } catch (const qm::TDescriptionError& E) {
    // The form FILE:LINE: message is the one that editors and build tools commonly recognise, so
    // they can jump to the line. The program's name is left out in front for that reason, unlike
    // in UsageError.
    std::cerr << Description << ":" << E.Line() << ": " << E.what() << '\n';
    return 1;
  }
  // A read error in the middle of a file ends the input much as its end does, so the parser can
  // return a panel built from the part that was read. Asking bad() after parsing turns that down
  // before anything is written. The normal end of the file sets other flags than bad(), so it
  // passes.
  if (In.bad()) {
    std::cerr << Description << ": cannot be read\n";
    return 1;
  }
  // A good description is answered by status 0 alone, without a message. The return must stay
  // ahead of the use of Files[1], which does not exist with --check.
  if (CheckOnly) return 0;

  // Written beside the old file and renamed over it only when whole, so a failure leaves an
  // existing definition as it was.
  const std::string& Output = Files[1];
  // The handlers below run from the particular to the general, because C++ takes the first one
  // that matches. With std::exception in front, types derived from it would lose their own
  // message.
  try {
    // The callback gets the stream to write to and puts all the bytes there in one call. It holds
    // Bytes by reference, which is sound because Bytes lives until main returns. The last argument
    // decides about a read-only output: Refuse unless --force was given.
    qm::ReplaceFile(
        Output, [&Bytes](qm::TStream& Stream) { Stream.Write(Bytes.data(), Bytes.size()); },
        Force ? qm::TReadOnly::Replace : qm::TReadOnly::Refuse);
  } catch (const qm::EReadOnlyFile&) {
    // Kept apart from the other failures because the user can lift this one: the file is
    // write-protected and --force replaces it. The status is still 1, as the command line was
    // right.
    std::cerr << Output << ": " << qm::kReadOnlyRefused << '\n';
    return 1;
  } catch (const qm::EFCreateError& E) {
    // Reason says why the file could not be made, so it is added to the message here; the general
    // handler below has only the name to report.
    std::cerr << Output << ": cannot be written: " << E.Reason << '\n';
    return 1;
  } catch (const std::exception&) {
    // Takes what is left of the standard exceptions, running out of memory among them, so that
    // these too end in a message with the output's name and status 1 rather than in
    // std::terminate.
    std::cerr << Output << ": cannot be written\n";
    return 1;
  }
  // Reached only when ReplaceFile returned without throwing. Success is silent, as usual for
  // command-line tools, and the status is what a makefile goes by.
  return 0;
}
