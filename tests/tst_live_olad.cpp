#include <QtTest>

class TestLiveOlad : public QObject {
    Q_OBJECT
};

QTEST_MAIN(TestLiveOlad)
#include "tst_live_olad.moc"
