// `vkt /p` and `vkt /pt` through a real spooler: a private cupsd whose default queue is a
// cups-pdf printer (tests/print-spool.sh sets it up and runs these cases; skipped elsewhere).
// cups-pdf re-renders the job with Ghostscript into Type 3 fonts that hold no text, so the
// spooled pages are compared as images with the program's own PDF export of the same roster.
#include "PdfReadBack.h"
#include "RecordFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Ink of a rendered page, cropped to what is drawn and averaged down to a coarse grid.
QImage InkProfile(const QImage& page, const QTransform& turn) {
    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (line[x] < 160)
                ink |= QRect(x, y, 1, 1);
    }
    return page.copy(ink).transformed(turn).scaled(60, 90, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation);
}

// Pearson correlation of two profiles of the same size: 1 for the same picture.
double Correlation(const QImage& a, const QImage& b) {
    const double n = double(a.width()) * a.height();
    double sumA = 0, sumB = 0, sumAB = 0, sumAA = 0, sumBB = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const double va = a.constScanLine(y)[x], vb = b.constScanLine(y)[x];
            sumA += va, sumB += vb, sumAB += va * vb, sumAA += va * va, sumBB += vb * vb;
        }
    const double cov = sumAB - sumA * sumB / n;
    return cov / std::sqrt((sumAA - sumA * sumA / n) * (sumBB - sumB * sumB / n));
}

QString Setting(const char* name) {
    return qEnvironmentVariable(name);
}

class PrintSpool : public testing::Test {
protected:
    void SetUp() override {
        if (Setting("VKT_SPOOL_OUT").isEmpty() || Setting("VKT_EXECUTABLE").isEmpty())
            GTEST_SKIP() << "needs the spooler of tests/print-spool.sh";
    }

    QString WriteRoster(const RosterRecord& record) {
        const QString path = dir.filePath(QStringLiteral("spool.vkt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(&record), sizeof record);
        return path;
    }

    static int RunProgram(const QStringList& arguments) {
        QProcess vkt;
        vkt.setProcessChannelMode(QProcess::ForwardedChannels);
        vkt.start(Setting("VKT_EXECUTABLE"), arguments);
        if (!vkt.waitForFinished(60000))
            return -1;
        return vkt.exitStatus() == QProcess::NormalExit ? vkt.exitCode() : -1;
    }

    static QStringList SpooledFiles() {
        return QDir(Setting("VKT_SPOOL_OUT")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    // The PDF that the job sent after `before` was listed came out as, once the queue is idle.
    static QString NextSpooledFile(const QStringList& before) {
        const QDeadlineTimer guard(60000);
        while (!guard.hasExpired()) {
            const QString jobs = RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")});
            for (const QString& name : SpooledFiles())
                if (!before.contains(name) && jobs.trimmed().isEmpty())
                    return QDir(Setting("VKT_SPOOL_OUT")).filePath(name);
            QTest::qWait(100);
        }
        return {};
    }

    QImage Page(const QString& pdf, int page) {
        const QString base = dir.filePath(QStringLiteral("page"));
        const QString number = QString::number(page);
        RunTool(QStringLiteral("pdftoppm"), {"-q", "-gray", "-r", "40", "-png", "-singlefile",
                                             "-f", number, "-l", number, pdf, base});
        return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    }

    QTemporaryDir dir;
};

TEST_F(PrintSpool, PrintCommandsPutEveryPageOnThePrinterInLandscape) {
    struct Case {
        const char* what;
        bool secondPage;
        QStringList switches;
        int pages;
    };
    const Case cases[] = {
        {"/p, one page", false, {QStringLiteral("/p")}, 1},
        {"/p, a name in row 41", true, {QStringLiteral("/p")}, 2},
        {"/pt to the queue by name", false, {QStringLiteral("/pt")}, 1},
    };
    for (const Case& c : cases) {
        RosterRecord record = FilledRoster();
        record.version = 2;
        if (c.secondPage)
            SetStaffName(record, 41, Sjis("四十一番"));
        const QString roster = WriteRoster(record);
        const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
        ASSERT_EQ(RunProgram({QStringLiteral("--pdf"), exported, roster}), 0) << c.what;

        const QStringList before = SpooledFiles();
        QStringList arguments = c.switches;
        arguments << roster;
        if (c.switches.first() == QStringLiteral("/pt"))
            arguments << Setting("VKT_SPOOL_QUEUE");
        ASSERT_EQ(RunProgram(arguments), 0) << c.what;
        const QString spooled = NextSpooledFile(before);
        ASSERT_FALSE(spooled.isEmpty()) << c.what << ": nothing came out of the queue";

        ASSERT_EQ(PdfPageCount(spooled), c.pages) << c.what;
        for (int page = 1; page <= c.pages; ++page) {
            // A landscape page reaches the portrait sheet turned a quarter to the left. The
            // same page turned the other way, or not at all, correlates below 0.2.
            const QImage expected = InkProfile(Page(exported, page), QTransform().rotate(-90));
            const QImage printed = InkProfile(Page(spooled, page), QTransform());
            EXPECT_GT(Correlation(expected, printed), 0.75) << c.what << ", page " << page;
        }
    }
}

} // namespace
