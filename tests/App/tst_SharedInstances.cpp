/*
 * Compares, for a table of singleton types, the object a QML engine hands out with the one that
 * C++ gets from shared(). The module is imported once into one engine, each row then looks its
 * type up by name, and the two pointers must be equal. A new singleton that is used from both
 * sides needs a row of its own.
 */
#include "Platform/Ads/HouseAdNetwork.h"
#include "Platform/Presentation/OutsideLinks.h"
#include "Platform/Presentation/PresentationApplication.h"
#include "Platform/Speech/SpeechAuthorization.h"
#include "Platform/Store/StoreStatus.h"
#include "Platform/Tracking/TrackingAuthorization.h"
#include "Services/AdMobManager.h"
#include "Services/TenorGifService.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <functional>

Q_IMPORT_QML_PLUGIN(QuivendaPlugin)

Q_DECLARE_METATYPE(std::function<QObject *()>)

// Each QML singleton that C++ also reaches through shared() must be that one object in
// QML: a signal sent on shared() is heard by the screens' Connections only then. Qt 6.4
// builds an instance of its own, and never calls create(), when the class can be made
// with no arguments.
class TestSharedInstances : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The module's files lie in the resources, so the engine must be told to look there.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent importer(&m_engine);
        // The import registers the module's types; before that, the lookup by name below may not
        // find them.
        importer.setData("import Quivenda\nimport QtQml\nQtObject {}", QUrl());
        std::unique_ptr<QObject> object(importer.create());
        QVERIFY2(object, qPrintable(importer.errorString()));
    }

    void qmlSeesTheSharedInstance_data()
    {
        QTest::addColumn<QString>("typeName");
        // Kept as a function so that shared() is called in the test itself, after QML has been
        // asked for its instance. It also brings the different classes to one column type, QObject
        // pointer.
        QTest::addColumn<std::function<QObject *()>>("shared");
        QTest::newRow("OutsideLinks") << QStringLiteral("OutsideLinks")
                                      << std::function<QObject *()>([] { return &OutsideLinks::shared(); });
        QTest::newRow("StoreStatus") << QStringLiteral("StoreStatus")
                                     << std::function<QObject *()>([] { return &StoreStatus::shared(); });
        QTest::newRow("PresentationApplication")
            << QStringLiteral("PresentationApplication")
            << std::function<QObject *()>([] { return &PresentationApplication::shared(); });
        QTest::newRow("TrackingAuthorization")
            << QStringLiteral("TrackingAuthorization")
            << std::function<QObject *()>([] { return &TrackingAuthorization::shared(); });
        QTest::newRow("SpeechAuthorization")
            << QStringLiteral("SpeechAuthorization")
            << std::function<QObject *()>([] { return &SpeechAuthorization::shared(); });
        QTest::newRow("HouseAdNetwork") << QStringLiteral("HouseAdNetwork")
                                        << std::function<QObject *()>([] { return &HouseAdNetwork::shared(); });
        QTest::newRow("TenorGifService") << QStringLiteral("TenorGifService")
                                         << std::function<QObject *()>([] { return &TenorGifService::shared(); });
        QTest::newRow("AdMobManager") << QStringLiteral("AdMobManager")
                                      << std::function<QObject *()>([] { return &AdMobManager::shared(); });
    }

    void qmlSeesTheSharedInstance()
    {
        QFETCH(QString, typeName);
        QFETCH(std::function<QObject *()>, shared);
        // Gives -1 for a name the module doesn't register, which the next check reports with the
        // name.
        const int typeId = qmlTypeId("Quivenda", 1, 0, qPrintable(typeName));
        QVERIFY2(typeId >= 0, qPrintable(typeName + QStringLiteral(" is not a QML type")));
        // The engine builds the singleton on the first request and keeps it for later ones.
        QObject *inQml = m_engine.singletonInstance<QObject *>(typeId);
        QVERIFY(inQml);
        // Compares addresses: a second object with the same state would still fail.
        QCOMPARE(inQml, shared());
    }

private:
    QQmlEngine m_engine;
};

QTEST_MAIN(TestSharedInstances)
#include "tst_SharedInstances.moc"
