#include "exceptions.h"

#include <QTest>

#include <cstring>

// The open and save commands choose their messages by these texts, so they
// are pinned here letter by letter, not compared with the classes' own.
class TestExceptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsAndRethrowing()
    {
        QCOMPARE(DataAccessException().what(), "DByteParser encountered an invalid data access");
        QCOMPARE(InvalidChromatException().what(), "Invalid Chromat");
        QCOMPARE(UnexpectedDataTypeException().what(), "Unexpected Data Type");
        QCOMPARE(OriginFileException().what(), "AbiWriter couldn't open the original file");
        QCOMPARE(FileWriteException("disk full").what(), "ChromatWriter couldn't write the file");

        // The parsers pass failures on by their text: each reader text gives
        // its class again, any other a plain std::exception.
        auto rethrown = [](const std::exception& e) -> const char* {
            try {
                rethrowByText(e);
            } catch (const DataAccessException&) {
                return "data access";
            } catch (const InvalidChromatException&) {
                return "invalid";
            } catch (const UnexpectedDataTypeException&) {
                return "unexpected type";
            } catch (const std::exception& plain) {
                return std::strcmp(plain.what(), "std::exception") == 0 ? "plain" : "other";
            }
            return "nothing";
        };
        QCOMPARE(rethrown(DataAccessException()), "data access");
        QCOMPARE(rethrown(InvalidChromatException()), "invalid");
        QCOMPARE(rethrown(UnexpectedDataTypeException()), "unexpected type");
        QCOMPARE(rethrown(OriginFileException()), "plain");
        QCOMPARE(rethrown(std::bad_alloc()), "plain");
    }
};

QTEST_GUILESS_MAIN(TestExceptions)
#include "test_exceptions.moc"
