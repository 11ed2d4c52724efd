/*
 * Checks that the list in ProjectsViewModel, the signals it sends and the entry it keeps in a
 * KeyValueStore agree while projects are created, copied, edited, deleted and loaded. Each test
 * gets an empty store in a new folder, fills it with store() or setValue() where it needs an
 * entry, and then builds the model with makeModel(). That order matters, because the model takes
 * the entry in when it is made and does not notice later writes to the store. Results are read
 * from projects() and, through a second store on the same file, from storedList(). An entry that
 * cannot be decoded gives the sample project and is copied to a backup key at the first write.
 */
#include "Models/RecordJson.h"
#include "Platform/Store/KeyValueStore.h"
#include "ViewModels/ProjectsViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <memory>

namespace {

// Takes the second undecodable entry when backupKey already holds different bytes.
const QString kBackupKey2 = ProjectsViewModel::backupKey + QStringLiteral("_2");

// Each call makes new ids, so two projects with the same title are still different projects. The
// length of 7.5 s deliberately does not match the single 3 s clip, which lets a test tell a length
// that was kept from one worked out from the clips. The fixed date lies in the past, so any date
// set during a test is later.
ProjectItem storedProject(const QString &title)
{
    const QList<VideoClip> clips = {VideoClip(QUuid::createUuid(), QStringLiteral("sample.mp4"),
                                              QStringLiteral("Clip"), 3, 0, 3, 1, 1, false, false, 0)};
    // Encodes with an opacity of 1, which is the text that
    // undecodableEntryGivesSampleAndIsBackedUp_data() searches for and cuts out.
    const QList<OverlayItem> overlays = {OverlayItem(QUuid::createUuid(), OverlayType::text,
                                                     QStringLiteral("Hi"), 0, 1, 0.5, 0.5, 1, 0, 1)};
    return ProjectItem(QUuid::createUuid(), title,
                       QDateTime::fromMSecsSinceEpoch(1'600'000'000'000, Qt::UTC), 7.5,
                       AspectRatioMode::landscape16x9, ExportResolution::hd720p, false, clips,
                       overlays, {}, ColorGradingModel());
}

// Counts what observers of the model see during one operation.
struct ChangeCounter
{
    // Counting starts here, so build the counter after the model and right before the operation to
    // be measured.
    explicit ChangeCounter(ProjectsViewModel &model)
        : projectsChanged(&model, &ProjectsViewModel::projectsChanged)
        , inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , dataChanged(&model, &QAbstractItemModel::dataChanged)
        , reset(&model, &QAbstractItemModel::modelReset)
    {
    }
    // Adds up four kinds of change, so an operation that removes one row and inserts another
    // counts as 2. Row moves and layout changes are not included.
    int modelChanges() const
    {
        return int(inserted.size() + removed.size() + dataChanged.size() + reset.size());
    }
    QSignalSpy projectsChanged;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy dataChanged;
    QSignalSpy reset;
};

} // namespace

// A model refers to the store it was made with, so models are locals of a test and are gone before
// cleanup() closes that store.
class tst_ProjectsViewModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsSampleAndStoresNothing();
    void emptyStoredListStaysEmpty();
    void undecodableEntryGivesSampleAndIsBackedUp_data();
    void undecodableEntryGivesSampleAndIsBackedUp();
    void backupsNeverOverwriteEarlierOnes();
    void titlesNumberFromListSize();
    void duplicatesGoFirstWithCopyTitle();
    void deleteRemovesEveryMatchAndAlwaysWrites();
    void saveProjectReplacesInPlaceOrInsertsFirst();
    void editedProjectIsSavedDatedNowOnlyWhenItChanged();
    void editedClipsGiveTheRowTheirTotalLength_data();
    void editedClipsGiveTheRowTheirTotalLength();
    void encodingFailureKeepsStoredEntry();
    void everyOperationAnnouncesOneChange();
    void rolesAndRowAccess();
    void listDecodedAheadIsTheStoredOne_data();
    void listDecodedAheadIsTheStoredOne();

private:
    std::unique_ptr<ProjectsViewModel> makeModel();
    QList<ProjectItem> storedList() const;
    void store(const QList<ProjectItem> &projects);

    // Declared before m_store so that the folder also outlives the open store if the members are
    // destroyed without cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KeyValueStore> m_store;
};

// The new folder means that no entry exists at first, which the first-start test relies on.
void tst_ProjectsViewModel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<KeyValueStore>(m_dir->filePath(QStringLiteral("store.db")));
}

// The store is closed before the folder holding its file is deleted.
void tst_ProjectsViewModel::cleanup()
{
    m_store.reset();
    m_dir.reset();
}

std::unique_ptr<ProjectsViewModel> tst_ProjectsViewModel::makeModel()
{
    auto model = std::make_unique<ProjectsViewModel>(*m_store);
    // The tester is a child of the model and is deleted with it. It watches the model's signals
    // and reports any breach of the item model rules as a failure of the running test, so each
    // test also checks the model's bookkeeping.
    new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model.get());
    return model;
}

// An absent entry and a stored empty list both come back as an empty list; a test that has to tell
// them apart asks contains().
QList<ProjectItem> tst_ProjectsViewModel::storedList() const
{
    // Read through a second store on the same file, as the next launch would.
    const KeyValueStore reopened(m_store->filePath());
    const auto data = reopened.data(ProjectsViewModel::storageKey);
    if (!data)
        return {};
    const auto decoded = RecordJson::decode<QList<ProjectItem>>(*data);
    // QVERIFY returns without a value and so does not compile in a function that returns a list.
    // qFatal ends the whole run instead.
    if (!decoded)
        qFatal("the stored list does not decode");
    return *decoded;
}

// Has to run before makeModel() to have an effect. The encoded result is used unchecked, so the
// projects must be encodable, which rules out NaN values.
void tst_ProjectsViewModel::store(const QList<ProjectItem> &projects)
{
    m_store->setValue(ProjectsViewModel::storageKey, *RecordJson::encode(projects));
}

void tst_ProjectsViewModel::firstStartShowsSampleAndStoresNothing()
{
    auto model = makeModel();
    QCOMPARE(model->count(), 1);
    const ProjectItem sample = model->projects().first();
    QCOMPARE(sample.title, QStringLiteral("My First Reel"));
    QCOMPARE(sample.durationSeconds, 15.2);
    QCOMPARE(sample.aspectRatio, AspectRatioMode::portrait9x16);
    QCOMPARE(sample.resolution, ExportResolution::fullHD1080p);
    QVERIFY(!sample.thumbnailPath);
    QVERIFY(!sample.isMuted);
    QVERIFY(sample.clips.isEmpty() && sample.overlays.isEmpty() && sample.captions.isEmpty());
    QCOMPARE(sample.colorGrading.activeLutFilter, QStringLiteral("None"));
    QCOMPARE(sample.colorGrading.masterCurvePoints.size(), 2);
    QVERIFY(!sample.id.isNull());
    // Allows a minute either way, since the sample is dated when the model is made.
    QVERIFY(qAbs(sample.lastModified.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    QVERIFY(!m_store->contains(ProjectsViewModel::storageKey));

    // The first write stores the whole list, so the sample is saved along with the new project.
    // The title counts from the list size: one sample plus one gives "Project 2".
    const ProjectItem created = model->createNewProject(AspectRatioMode::portrait9x16);
    QCOMPARE(created.title, QStringLiteral("Project 2"));
    QCOMPARE(created.durationSeconds, 0.0);
    QCOMPARE(created.resolution, ExportResolution::fullHD1080p);
    const QList<ProjectItem> stored = storedList();
    QCOMPARE(stored.size(), 2);
    QVERIFY(stored.at(0) == created);
    QVERIFY(stored.at(1) == sample);
    // There was no entry to lose, so no backup may appear.
    QVERIFY(!m_store->contains(ProjectsViewModel::backupKey));
}

// A valid empty list means that the user deleted everything, which is not the same as a first
// start: no sample appears, numbering begins at 0 + 1, and nothing is backed up.
void tst_ProjectsViewModel::emptyStoredListStaysEmpty()
{
    m_store->setValue(ProjectsViewModel::storageKey, QByteArray("[]"));
    auto model = makeModel();
    QCOMPARE(model->count(), 0);
    QCOMPARE(model->createNewProject(AspectRatioMode::square1x1).title, QStringLiteral("Project 1"));
    QVERIFY(!m_store->contains(ProjectsViewModel::backupKey));
}

void tst_ProjectsViewModel::undecodableEntryGivesSampleAndIsBackedUp_data()
{
    QTest::addColumn<QVariant>("entry");
    QByteArray oneBadProject = *RecordJson::encode(
        QList<ProjectItem>{storedProject("Good"), storedProject("Bad"), storedProject("Good too")});
    // The search starts at the title "Bad", so it finds the overlay of the second project and not
    // that of the first.
    const qsizetype badOverlay = oneBadProject.indexOf("\"opacity\":1", oneBadProject.indexOf("Bad"));
    // Starting one byte earlier takes the comma as well, so what remains is well-formed JSON that
    // merely lacks a field. One such project among three is enough to make the whole list
    // undecodable.
    oneBadProject.remove(badOverlay - 1, qsizetype(strlen(",\"opacity\":1")));
    QTest::newRow("overlay without opacity") << QVariant(oneBadProject);
    QTest::newRow("malformed JSON") << QVariant(QByteArray("[{\"id\":"));
    // The length is passed because the literal contains a zero byte, at which QByteArray would
    // otherwise stop.
    QTest::newRow("bytes that are not UTF-8") << QVariant(QByteArray("\xff\xfe\x00\x01", 4));
    // The same characters stored as bytes are a valid empty list; stored as text they do not count
    // as a list.
    QTest::newRow("text instead of data") << QVariant(QStringLiteral("[]"));
    // As an earlier build's settings file holding "quivenda_saved_projects_v5=" brings it over.
    QTest::newRow("empty bytes") << QVariant(QByteArray(""));
    QTest::newRow("null bytes") << QVariant(QByteArray());
    QTest::newRow("empty text") << QVariant(QString());
}

void tst_ProjectsViewModel::undecodableEntryGivesSampleAndIsBackedUp()
{
    QFETCH(QVariant, entry);
    m_store->setValue(ProjectsViewModel::storageKey, entry);
    // Read back from the file, as the next launch reads it.
    m_store = std::make_unique<KeyValueStore>(m_store->filePath());

    auto model = makeModel();
    QCOMPARE(model->count(), 1);
    QCOMPARE(model->projects().first().title, QStringLiteral("My First Reel"));
    // Loading writes nothing.
    QCOMPARE(m_store->value(ProjectsViewModel::storageKey), entry);
    QVERIFY(!m_store->contains(ProjectsViewModel::backupKey));

    // The first write is what makes the backup, before the sample and the new project replace the
    // entry.
    model->createNewProject(AspectRatioMode::portrait9x16);
    QCOMPARE(storedList().size(), 2);
    const KeyValueStore reopened(m_store->filePath());
    QCOMPARE(reopened.value(ProjectsViewModel::backupKey), entry);

    // Later writes, and later launches on the now good entry, leave the backup alone.
    model->createNewProject(AspectRatioMode::portrait9x16);
    model.reset();
    auto relaunched = makeModel();
    // The sample and the two projects created above.
    QCOMPARE(relaunched->count(), 3);
    relaunched->createNewProject(AspectRatioMode::portrait9x16);
    QCOMPARE(KeyValueStore(m_store->filePath()).value(ProjectsViewModel::backupKey), entry);
    QVERIFY(!m_store->contains(kBackupKey2));
}

// A backup is made only for bytes that no earlier backup holds, and each new one gets its own key.
// The entries come in as first, first, second, first, and leave exactly two backups.
void tst_ProjectsViewModel::backupsNeverOverwriteEarlierOnes()
{
    const QByteArray first("[{\"first\":");
    const QByteArray second("[{\"second\":");

    m_store->setValue(ProjectsViewModel::storageKey, first);
    // The temporary model is destroyed at the end of the statement, so each such line acts as a
    // launch of its own. Its write replaces the bad entry with a good list, which is why the bytes
    // are set again before each launch.
    makeModel()->createNewProject(AspectRatioMode::portrait9x16);

    // The same bad bytes again are already safe: no second copy.
    m_store->setValue(ProjectsViewModel::storageKey, first);
    makeModel()->createNewProject(AspectRatioMode::portrait9x16);
    QVERIFY(!m_store->contains(kBackupKey2));

    m_store->setValue(ProjectsViewModel::storageKey, second);
    makeModel()->createNewProject(AspectRatioMode::portrait9x16);
    // These bytes already lie under backupKey. Comparing only with the latest backup would store
    // them again under a third key.
    m_store->setValue(ProjectsViewModel::storageKey, first);
    makeModel()->createNewProject(AspectRatioMode::portrait9x16);

    const KeyValueStore reopened(m_store->filePath());
    QCOMPARE(reopened.data(ProjectsViewModel::backupKey), first);
    QCOMPARE(reopened.data(kBackupKey2), second);
    QVERIFY(!reopened.contains(ProjectsViewModel::backupKey + QStringLiteral("_3")));
}

// The number in a title is the list size plus one and not a running counter. With four projects,
// deleting one leaves three, and the next is "Project 4" again, so titles can repeat and only the
// id identifies a project.
void tst_ProjectsViewModel::titlesNumberFromListSize()
{
    store({storedProject("A"), storedProject("B"), storedProject("C")});
    auto model = makeModel();
    QCOMPARE(model->count(), 3);
    const ProjectItem fourth = model->createNewProject(AspectRatioMode::portrait4x5);
    QCOMPARE(fourth.title, QStringLiteral("Project 4"));
    QCOMPARE(fourth.aspectRatio, AspectRatioMode::portrait4x5);
    QCOMPARE(model->projects().first().id, fourth.id);

    // New projects go first, so index 2 is "B" by now.
    model->deleteProject(model->projects().at(2));
    QCOMPARE(model->createNewProject(AspectRatioMode::portrait9x16).title, QStringLiteral("Project 4"));
    QCOMPARE(storedList().size(), 4);
}

void tst_ProjectsViewModel::duplicatesGoFirstWithCopyTitle()
{
    store({storedProject("A"), storedProject("Trip")});
    auto model = makeModel();
    // Taken by value, because the list shifts as soon as the copy is inserted.
    const ProjectItem original = model->projects().at(1);

    model->duplicateProject(original);
    QCOMPARE(model->count(), 3);
    const ProjectItem copy = model->projects().first();
    QCOMPARE(copy.title, QStringLiteral("Trip (Copy)"));
    QVERIFY(copy.id != original.id);
    QVERIFY(copy.lastModified > original.lastModified);
    // The copy at the front pushes "A" to 1 and the original from 1 to 2.
    QVERIFY(model->projects().at(2) == original);

    // Apart from id, title and lastModified the copy is the original, identities included.
    ProjectItem sameAsOriginal = copy;
    sameAsOriginal.id = original.id;
    sameAsOriginal.title = original.title;
    sameAsOriginal.lastModified = original.lastModified;
    QVERIFY(sameAsOriginal == original);
    QCOMPARE(copy.clips.first().id, original.clips.first().id);

    // The suffix is added to whatever title the project has, without looking for an earlier one.
    model->duplicateProject(copy);
    QCOMPARE(model->projects().first().title, QStringLiteral("Trip (Copy) (Copy)"));
    const QList<ProjectItem> stored = storedList();
    QCOMPARE(stored.size(), 4);
    QVERIFY(stored == model->projects());
}

// Projects are matched by id alone, so the one with the same id and another title goes too,
// although a different project stands between them.
void tst_ProjectsViewModel::deleteRemovesEveryMatchAndAlwaysWrites()
{
    const ProjectItem twice = storedProject("Twice");
    ProjectItem sameId = storedProject("Same id, other title");
    sameId.id = twice.id;
    const ProjectItem kept = storedProject("Kept");
    const ProjectItem alsoKept = storedProject("Also kept");
    store({twice, kept, sameId, alsoKept});
    auto model = makeModel();

    model->deleteProject(twice);
    QCOMPARE(model->count(), 2);
    QVERIFY(model->projects().at(0) == kept);
    QVERIFY(model->projects().at(1) == alsoKept);
    QCOMPARE(storedList().size(), 2);

    // Unknown ids are not an error, and the list is stored all the same.
    m_store->setValue(ProjectsViewModel::storageKey, QByteArray("[]"));
    model->deleteProject(storedProject("Unknown"));
    QCOMPARE(model->count(), 2);
    // The entry was just set to an empty list, so two projects here can only come from a new
    // write.
    QCOMPARE(storedList().size(), 2);
}

void tst_ProjectsViewModel::saveProjectReplacesInPlaceOrInsertsFirst()
{
    store({storedProject("A"), storedProject("B"), storedProject("C")});
    auto model = makeModel();

    ProjectItem edited = model->projects().at(1);
    edited.title = QStringLiteral("B edited");
    edited.clips.clear();
    // saveProject() stores the date it is given, even an old one; setting the current date is left
    // to saveEditedProject().
    edited.lastModified = QDateTime::fromMSecsSinceEpoch(1'000, Qt::UTC);
    model->saveProject(edited);
    QCOMPARE(model->count(), 3);
    QVERIFY(model->projects().at(1) == edited);
    QCOMPARE(storedList().at(1).lastModified, edited.lastModified);

    // An id that is not in the list makes this an insertion at the front, as for a new project.
    const ProjectItem unknown = storedProject("New");
    model->saveProject(unknown);
    QCOMPARE(model->count(), 4);
    QVERIFY(model->projects().first() == unknown);
    QVERIFY(storedList() == model->projects());
}

// saveEditedProject() compares the project as opened with the project as edited. Equal ones return
// false and announce nothing, so merely opening a project does not move its date.
void tst_ProjectsViewModel::editedProjectIsSavedDatedNowOnlyWhenItChanged()
{
    store({storedProject("A"), storedProject("B")});
    auto model = makeModel();
    const ProjectItem opened = model->projects().at(1);
    ChangeCounter unchanged(*model);
    QVERIFY(!model->saveEditedProject(opened, opened));
    // Read before the real edit below, which this counter would also see.
    QCOMPARE(unchanged.projectsChanged.count(), 0);
    QVERIFY(model->projects().at(1) == opened);

    ProjectItem edited = opened;
    // Muting leaves the clips alone, so the length stays at 7.5 s and the whole project can be
    // compared further down.
    edited.isMuted = true;
    // The date is set inside the call, so it has to lie between the two readings, both ends
    // included.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    QVERIFY(model->saveEditedProject(opened, edited));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    const ProjectItem saved = model->projects().at(1);
    QVERIFY(saved.isMuted);
    QVERIFY2(saved.lastModified >= before && saved.lastModified <= after, qPrintable(saved.lastModified.toString(Qt::ISODateWithMs)));
    // Only the date is added to the edit; the project keeps its place in the list.
    edited.lastModified = saved.lastModified;
    QVERIFY(saved == edited);
    QCOMPARE(model->projects().at(0).title, QStringLiteral("A"));
    QVERIFY(storedList() == model->projects());
}

// Each clip counts its trimmed length divided by its speed. The clip from 0 to 3 at speed 1 gives
// 3 s and the one from 1 to 4 at speed 2 gives 1.5 s, together 4.5 s.
void tst_ProjectsViewModel::editedClipsGiveTheRowTheirTotalLength_data()
{
    QTest::addColumn<double>("openedDuration");
    QTest::addColumn<QList<VideoClip>>("openedClips");
    QTest::addColumn<QList<VideoClip>>("editedClips");
    QTest::addColumn<bool>("isMuted");
    QTest::addColumn<double>("storedDuration");

    auto clip = [](double start, double end, double speed) {
        return VideoClip(QUuid::createUuid(), QStringLiteral("sample.mp4"), QStringLiteral("New Clip"), 3, start,
                         end, speed, 1, false, false, 0);
    };
    const VideoClip whole = clip(0, 3, 1);
    const VideoClip trimmedAndFast = clip(1, 4, 2);
    // A copy with the same id, so the speed is the only difference; 3 s at 1.5 gives 2 s. This
    // shows that comparing clip ids alone would not be enough.
    VideoClip sped = whole;
    sped.speed = 1.5;

    QTest::newRow("a 3 s clip added to a new project") << 0.0 << QList<VideoClip>{} << QList<VideoClip>{whole}
                                                        << false << 3.0;
    QTest::newRow("every clip removed from the sample") << 15.2 << QList<VideoClip>{whole, trimmedAndFast}
                                                         << QList<VideoClip>{} << false << 0.0;
    QTest::newRow("trimmed lengths over their speed") << 0.0 << QList<VideoClip>{}
                                                       << QList<VideoClip>{whole, trimmedAndFast} << false << 4.5;
    QTest::newRow("a clip sped up") << 3.0 << QList<VideoClip>{whole} << QList<VideoClip>{sped} << false << 2.0;
    // Muting is what makes this project count as edited. Its clips did not change, so the given
    // 15.2 s stays, although the clip alone would come to 3 s.
    QTest::newRow("clips untouched keep the given length") << 15.2 << QList<VideoClip>{whole}
                                                            << QList<VideoClip>{whole} << true << 15.2;
}

void tst_ProjectsViewModel::editedClipsGiveTheRowTheirTotalLength()
{
    QFETCH(double, openedDuration);
    QFETCH(QList<VideoClip>, openedClips);
    QFETCH(QList<VideoClip>, editedClips);
    QFETCH(bool, isMuted);
    QFETCH(double, storedDuration);

    ProjectItem opened = storedProject("A");
    opened.durationSeconds = openedDuration;
    opened.clips = openedClips;
    store({opened});
    auto model = makeModel();
    ProjectItem edited = opened;
    edited.clips = editedClips;
    edited.isMuted = isMuted;
    // Has to return true, so each row needs some difference between opened and edited.
    QVERIFY(model->saveEditedProject(opened, edited));
    QCOMPARE(model->projects().first().durationSeconds, storedDuration);
    QCOMPARE(storedList().first().durationSeconds, storedDuration);
}

// JSON has no way to write NaN, so one such value makes encoding the whole list fail. The model
// then keeps the edit in memory and leaves the stored entry untouched, so the last good list
// survives.
void tst_ProjectsViewModel::encodingFailureKeepsStoredEntry()
{
    store({storedProject("A")});
    auto model = makeModel();
    const QByteArray before = *m_store->data(ProjectsViewModel::storageKey);

    ProjectItem broken = model->projects().first();
    broken.clips[0].speed = std::numeric_limits<double>::quiet_NaN();
    model->saveProject(broken);
    QCOMPARE(m_store->data(ProjectsViewModel::storageKey), before);
    // Checked with isnan because NaN compares unequal even to itself.
    QVERIFY(std::isnan(model->projects().first().clips[0].speed));

    // Later operations cannot store either while the NaN stays in the list.
    model->createNewProject(AspectRatioMode::portrait9x16);
    QCOMPARE(model->count(), 2);
    QCOMPARE(m_store->data(ProjectsViewModel::storageKey), before);
}

// Observers must hear projectsChanged exactly once per operation, however many rows it touches.
// The list grows from 3 to 4, 5 and then 6, and the deletions bring it to 5 and 3; the duplicate
// of "Twice" stays because it has an id of its own.
void tst_ProjectsViewModel::everyOperationAnnouncesOneChange()
{
    const ProjectItem twice = storedProject("Twice");
    store({twice, storedProject("B"), twice});
    auto model = makeModel();

    // A new counter for each operation keeps the counts apart, and the operation's name is printed
    // if a check fails.
    auto once = [&](const char *operation, const std::function<void()> &run) {
        ChangeCounter counter(*model);
        run();
        QVERIFY2(counter.projectsChanged.size() == 1, operation);
        // Zero is accepted too, since deleting an unknown project changes no row.
        QVERIFY2(counter.modelChanges() <= 1, operation);
    };
    once("create", [&] { model->createNewProject(AspectRatioMode::portrait9x16); });
    once("duplicate", [&] { model->duplicateProjectAt(1); });
    once("save known", [&] { model->saveProject(model->projects().at(2)); });
    once("save unknown", [&] { model->saveProject(storedProject("New")); });
    once("delete one", [&] { model->deleteProjectAt(0); });
    // The two matches are not next to each other, so removing them with one rowsRemoved each would
    // count as 2 and fail.
    once("delete several", [&] { model->deleteProject(twice); });
    once("delete unknown", [&] { model->deleteProject(storedProject("Unknown")); });
    QCOMPARE(model->count(), 3);
}

void tst_ProjectsViewModel::rolesAndRowAccess()
{
    const ProjectItem project = storedProject("Roles");
    store({project});
    auto model = makeModel();
    const QHash<int, QByteArray> names = model->roleNames();
    // Looks roles up by name, as views do, so that the numbers behind them can change. A name that
    // does not exist would give role 0, Qt::DisplayRole.
    auto role = [&](const QByteArray &name) { return model->index(0).data(names.key(name)); };

    QCOMPARE(role("project").value<ProjectItem>(), project);
    // The id is handed out in upper case without braces, so code that compares it as text has to
    // use the same form.
    QCOMPARE(role("projectId").toString(), project.id.toString(QUuid::WithoutBraces).toUpper());
    QCOMPARE(role("title").toString(), QStringLiteral("Roles"));
    QCOMPARE(role("lastModified").toDateTime(), project.lastModified);
    QCOMPARE(role("durationSeconds").toDouble(), 7.5);
    QCOMPARE(role("aspectRatio").toString(), QStringLiteral("16:9 (YouTube)"));

    QVERIFY(model->projectAt(0) == project);
    // A row outside the list, past the end or negative, gives a project with a null id, so callers
    // test the id before using the result.
    QVERIFY(model->projectAt(1).id.isNull());
    QVERIFY(model->projectAt(-1).id.isNull());

    // The text form takes only a full label. A shortened one gives a project with a null id and
    // adds nothing to the list.
    QVERIFY(model->createNewProject(QStringLiteral("9:16")).id.isNull());
    QCOMPARE(model->count(), 1);
    const ProjectItem created = model->createNewProject(QStringLiteral("9:16 (Reels/TikTok)"));
    QCOMPARE(created.aspectRatio, AspectRatioMode::portrait9x16);
    QCOMPARE(model->count(), 2);
}

// Needs no window system, as only the core application object is created. Test functions defined
// below this line still run, since QtTest finds them through the class's meta-object.
QTEST_GUILESS_MAIN(tst_ProjectsViewModel)
void tst_ProjectsViewModel::listDecodedAheadIsTheStoredOne_data()
{
    // The entry that the decoding started early gets to see, which may differ from the one the
    // model finds.
    QTest::addColumn<QVariant>("entryAhead");
    // What the store holds when the model is made; invalid: the entry was removed.
    QTest::addColumn<QVariant>("entryAtModel");
    QTest::addColumn<bool>("otherStore");
    QTest::addColumn<QStringList>("titles");
    const QVariant ab = *RecordJson::encode(QList<ProjectItem>{storedProject("A"), storedProject("B")});
    const QVariant c = *RecordJson::encode(QList<ProjectItem>{storedProject("C")});
    const QVariant bad = QByteArray("[{\"id\":");
    QTest::newRow("same entry") << ab << ab << false << QStringList{"A", "B"};
    QTest::newRow("list rewritten since") << ab << c << false << QStringList{"C"};
    QTest::newRow("entry removed since") << ab << QVariant() << false << QStringList{"My First Reel"};
    QTest::newRow("undecodable entry") << bad << bad << false << QStringList{"My First Reel"};
    // The list with "A" and "B" is decoded from another store, so the model on m_store must not
    // take it over.
    QTest::newRow("decoded for another store") << ab << c << true << QStringList{"C"};
}

// Decoding may start before the model exists, but its result counts only if the model's own store
// still holds the same entry. Otherwise the model has to show what is in the store now.
void tst_ProjectsViewModel::listDecodedAheadIsTheStoredOne()
{
    QFETCH(QVariant, entryAhead);
    QFETCH(QVariant, entryAtModel);
    QFETCH(bool, otherStore);
    QFETCH(QStringList, titles);
    KeyValueStore other(m_dir->filePath(QStringLiteral("other.db")));
    KeyValueStore &ahead = otherStore ? other : *m_store;
    ahead.setValue(ProjectsViewModel::storageKey, entryAhead);
    ProjectsViewModel::startDecodingStoredList(ahead);
    // The entry is changed after the decoding has started, which is the moment when an outdated
    // list could slip in.
    if (entryAtModel.isValid())
        m_store->setValue(ProjectsViewModel::storageKey, entryAtModel);
    else
        m_store->remove(ProjectsViewModel::storageKey);

    auto model = makeModel();
    QStringList shown;
    for (const ProjectItem &project : model->projects())
        shown << project.title;
    QCOMPARE(shown, titles);

    // An undecodable entry is still kept before the first write replaces it.
    model->createNewProject(AspectRatioMode::portrait9x16);
    // Only the "undecodable entry" row meets both conditions and expects its bytes in the backup.
    // With the entry removed, the sample also appears, but there is nothing to keep.
    QCOMPARE(m_store->value(ProjectsViewModel::backupKey),
             titles == QStringList{"My First Reel"} && entryAtModel.isValid() ? entryAtModel : QVariant());

    // The decode ahead serves one model only: the next reads the store as it is now.
    model.reset();
    // One more than at first, for the project created above. In the "same entry" row that is 3;
    // reusing the list decoded ahead would give 2.
    QCOMPARE(makeModel()->count(), int(titles.size()) + 1);
}

#include "tst_ProjectsViewModel.moc"
