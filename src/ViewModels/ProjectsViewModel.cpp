/*
 * Keeps the project list in memory as a list model and hands the whole list to the key-value store
 * after a change. Loading uses a one-slot hand-over: startDecodingStoredList() fills the slot, and
 * the constructor's loadProjects() empties it, taking the worker's list only if store and bytes
 * still match. A change to the list follows a fixed order: m_projects and its model signal first,
 * then saveProjects(), then projectsChanged(), so a slot on that last signal finds the list
 * updated and the write already handed over.
 */
#include "ViewModels/ProjectsViewModel.h"

#include "Models/RecordJson.h"
#include "Platform/Store/KeyValueStore.h"
#include "Utils/UuidText.h"

#include <QFuture>
#include <QtConcurrent>

namespace {

using DecodedList = std::optional<QList<ProjectItem>>;

// The list startDecodingStoredList() is decoding, and what it was decoded from.
struct PendingDecode
{
    // Compared by address only; nothing is read through it.
    const KeyValueStore *store = nullptr;
    QByteArray bytes;
    QFuture<DecodedList> result;
};

// One slot for the whole process, without a lock, so starting a second decode replaces the first.
// The worker never touches it.
PendingDecode &pendingDecode()
{
    static PendingDecode pending;
    return pending;
}

// The list in `bytes`: the worker's result when it decoded these very bytes of this store,
// else decoded here. A pending decode is used once.
DecodedList decodeStoredList(const KeyValueStore &store, const QByteArray &bytes)
{
    // The slot is emptied before the comparison, so a result that does not match is dropped as
    // well and a model made later decodes for itself.
    PendingDecode pending = std::exchange(pendingDecode(), PendingDecode());
    // An empty slot has a null store and never matches, which keeps result() from being called on
    // a future that was never started. On a match, result() blocks until the worker is done.
    if (pending.store == &store && pending.bytes == bytes)
        return pending.result.result();
    return RecordJson::decode<QList<ProjectItem>>(bytes);
}

ProjectItem newProject(const QString &title, double durationSeconds, AspectRatioMode aspect)
{
    return ProjectItem(QUuid::createUuid(), title, QDateTime::currentDateTimeUtc(), durationSeconds,
                       aspect, ExportResolution::fullHD1080p, false, {}, {}, {},
                       ColorGradingModel());
}

} // namespace

ProjectsViewModel::ProjectsViewModel(QObject *parent)
    : ProjectsViewModel(KeyValueStore::standard(), parent)
{
}

void ProjectsViewModel::startDecodingStoredList(KeyValueStore &store)
{
    const auto stored = store.data(storageKey);
    if (!stored)
        return;
    // The lambda captures its own QByteArray, so the worker's bytes stay alive even when the slot
    // is emptied or replaced meanwhile.
    const QByteArray bytes = *stored;
    pendingDecode() = {&store, bytes, QtConcurrent::run([bytes] { return RecordJson::decode<QList<ProjectItem>>(bytes); })};
}

ProjectsViewModel::ProjectsViewModel(KeyValueStore &store, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
{
    // Fills m_projects without model signals, since no view can be attached during construction.
    loadProjects();
}

ProjectItem ProjectsViewModel::createNewProject(AspectRatioMode aspect)
{
    // The number is the size before the insertion plus one, and the sample counts too: with only
    // "My First Reel" present, the first new project is "Project 2".
    const ProjectItem project =
        newProject(QStringLiteral("Project ") + QString::number(m_projects.size() + 1), 0, aspect);
    insertFirst(project);
    saveProjects();
    emit projectsChanged();
    return project;
}

ProjectItem ProjectsViewModel::createNewProject(const QString &aspectLabel)
{
    // An unknown label returns before the list is touched, so there is neither a write nor a
    // signal.
    const auto aspect = AspectRatioMode::fromRawValue(aspectLabel);
    if (!aspect)
        return ProjectItem();
    return createNewProject(*aspect);
}

void ProjectsViewModel::deleteProject(const ProjectItem &project)
{
    // Matches are collected first because beginRemoveRows() must be told the row while it is still
    // in the list. Their number picks the model signal; with no match none is sent, though the
    // save and projectsChanged() still follow.
    QList<int> rows;
    for (int row = 0; row < m_projects.size(); ++row) {
        if (m_projects.at(row).id == project.id)
            rows.append(row);
    }
    if (rows.size() == 1) {
        beginRemoveRows(QModelIndex(), rows.first(), rows.first());
        m_projects.removeAt(rows.first());
        endRemoveRows();
    } else if (rows.size() > 1) {
        // Several rows leave in one step, so observers see one change.
        beginResetModel();
        m_projects.removeIf([&](const ProjectItem &item) { return item.id == project.id; });
        endResetModel();
    }
    saveProjects();
    emit projectsChanged();
}

void ProjectsViewModel::duplicateProject(const ProjectItem &project)
{
    // The copy is finished before the insertion: duplicateProjectAt() passes a reference into
    // m_projects, and prepending can move the element it refers to.
    ProjectItem copy = project;
    copy.id = QUuid::createUuid();
    copy.title = project.title + QStringLiteral(" (Copy)");
    copy.lastModified = QDateTime::currentDateTimeUtc();
    insertFirst(copy);
    saveProjects();
    emit projectsChanged();
}

void ProjectsViewModel::saveProject(const ProjectItem &project)
{
    // Only the first row with this id is replaced; a later row sharing it stays as it is.
    const auto found = std::find_if(m_projects.cbegin(), m_projects.cend(),
                                    [&](const ProjectItem &item) { return item.id == project.id; });
    if (found != m_projects.cend()) {
        // The iterator becomes a number before the write: m_projects[row] detaches the list if a
        // snapshot from saveProjects() still shares its data, and `found` would then point into
        // the old data.
        const int row = int(found - m_projects.cbegin());
        m_projects[row] = project;
        // Without a list of roles, dataChanged tells views to refresh all of them.
        emit dataChanged(index(row), index(row));
    } else {
        insertFirst(project);
    }
    saveProjects();
    emit projectsChanged();
}

bool ProjectsViewModel::saveEditedProject(const ProjectItem &opened, const ProjectItem &edited)
{
    if (edited == opened)
        return false;
    // Stamped only after the comparison, so the new time alone cannot make an unchanged project
    // count as edited.
    ProjectItem stamped = edited;
    stamped.lastModified = QDateTime::currentDateTimeUtc();
    // The row's length follows the clips it now holds; a project whose clips were not
    // touched keeps the length it was given.
    if (edited.clips != opened.clips)
        stamped.durationSeconds = edited.clipsDuration();
    saveProject(stamped);
    return true;
}

void ProjectsViewModel::deleteProjectAt(int row)
{
    if (row >= 0 && row < m_projects.size())
        deleteProject(m_projects.at(row));
}

void ProjectsViewModel::duplicateProjectAt(int row)
{
    if (row >= 0 && row < m_projects.size())
        duplicateProject(m_projects.at(row));
}

ProjectItem ProjectsViewModel::projectAt(int row) const
{
    if (row < 0 || row >= m_projects.size())
        return ProjectItem();
    return m_projects.at(row);
}

int ProjectsViewModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant ProjectsViewModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes, those of another model and rows out of range, so at() below gets an
    // existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ProjectItem &project = m_projects.at(index.row());
    switch (role) {
    case ProjectRole: return QVariant::fromValue(project);
    case ProjectIdRole: return uuidText(project.id);
    case Qt::DisplayRole:
    case TitleRole: return project.title;
    case LastModifiedRole: return project.lastModified;
    case DurationSecondsRole: return project.durationSeconds;
    case AspectRatioRole: return project.aspectRatio.rawValue();
    default: return {};
    }
}

// Replaces the base class's names instead of adding to them, so QML has no `display` role and
// reads `title`.
QHash<int, QByteArray> ProjectsViewModel::roleNames() const
{
    return {
        {ProjectRole, "project"},
        {ProjectIdRole, "projectId"},
        {TitleRole, "title"},
        {LastModifiedRole, "lastModified"},
        {DurationSecondsRole, "durationSeconds"},
        {AspectRatioRole, "aspectRatio"},
    };
}

QString ProjectsViewModel::portrait9x16Label()
{
    return AspectRatioMode(AspectRatioMode::portrait9x16).rawValue();
}

void ProjectsViewModel::loadProjects()
{
    if (const auto stored = m_store.data(storageKey)) {
        if (auto decoded = decodeStoredList(m_store, *stored)) {
            m_projects = std::move(*decoded);
            return;
        }
    }
    // A decode started on bytes removed since is dropped unused.
    pendingDecode() = PendingDecode();
    // Asks contains() rather than relying on `stored`, so an entry for which data() gave nothing
    // is kept for backup too.
    if (m_store.contains(storageKey))
        m_undecodableEntry = m_store.value(storageKey);
    m_projects = {newProject(QStringLiteral("My First Reel"), 15.2, AspectRatioMode::portrait9x16)};
}

void ProjectsViewModel::saveProjects()
{
    // Must come before setData(), which replaces the entry under storageKey.
    keepUndecodableEntry();
    // A long list takes longer to encode than a frame lasts, so the store encodes the
    // snapshot on its own thread. A value without a JSON form (a NaN somewhere) keeps the
    // earlier entry; the change stays in memory only.
    m_store.setData(storageKey, [projects = m_projects] { return RecordJson::encode(projects); });
}

void ProjectsViewModel::keepUndecodableEntry()
{
    if (!m_undecodableEntry)
        return;
    // Earlier backups may hold other bytes that the user still needs: never replace one.
    QString key = backupKey;
    // `number` is the suffix of the next key, not of the one being tested. If the plain key and
    // "_2" both hold other bytes, the loop moves on to "_3", finds it free and stops, and the
    // entry is written there.
    for (int number = 2; m_store.contains(key); ++number) {
        if (m_store.value(key) == *m_undecodableEntry) {
            m_undecodableEntry.reset();
            return;
        }
        key = backupKey + QLatin1Char('_') + QString::number(number);
    }
    m_store.setValue(key, *m_undecodableEntry);
    m_undecodableEntry.reset();
}

// Sends only the row signals; the caller still has to save and emit projectsChanged().
void ProjectsViewModel::insertFirst(const ProjectItem &project)
{
    beginInsertRows(QModelIndex(), 0, 0);
    m_projects.prepend(project);
    endInsertRows();
}
