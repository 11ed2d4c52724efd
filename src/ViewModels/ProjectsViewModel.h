#pragma once

#include "Models/AspectRatioMode.h"
#include "Models/ProjectItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQmlIntegration>

class KeyValueStore;

// The app's list of video projects, in display order (new and duplicated ones first), and
// the only place projects are stored: the whole list is one JSON document under
// "quivenda_saved_projects_v5" in the key-value store. The list is read once, when the
// model is made, and written after every create, duplicate, delete and save-one. The app
// starts decoding it on a worker thread before its screens load (startDecodingStoredList),
// so the model made by the root view finds it decoded, or waits for it: it never starts
// empty.
//
// An absent or undecodable entry gives one in-memory sample project, "My First Reel".
// Undecodable bytes are not lost: before the first write replaces them they are kept under
// "quivenda_saved_projects_v5_corrupt_backup" (or, when that already holds other bytes, under
// the same key followed by "_2", "_3", ...). The same bytes are never backed up twice.
//
// Every operation announces exactly one change: one model signal (rows inserted, rows
// removed, data changed, or a reset when a delete removes several rows) and one
// projectsChanged(). Main thread only.
//
// From QML (a `ProjectsViewModel {}` works on the app's standard store):
//   count                                   number of projects
//   roles: project (the projectItem value), projectId (upper-case UUID text), title,
//          lastModified (date), durationSeconds, aspectRatio (its label)
//   createNewProject(aspectLabel)           aspectLabel is an aspect ratio's label; the home
//                                           screen passes "9:16 (Reels/TikTok)" (also
//                                           available as the constant property
//                                           portrait9x16Label). Returns the new project, or an
//                                           empty projectItem (id "") for an unknown label.
//   duplicateProject(project), deleteProject(project), saveProject(project)
//   saveEditedProject(opened, edited)       stores the edited project if it changed
//   duplicateProjectAt(row), deleteProjectAt(row)   rows out of range do nothing
//   projectAt(row)                          the project in that row; empty when out of range
class ProjectsViewModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY projectsChanged)
    Q_PROPERTY(QString portrait9x16Label READ portrait9x16Label CONSTANT)

public:
    enum Role {
        ProjectRole = Qt::UserRole + 1,
        ProjectIdRole,
        TitleRole,
        LastModifiedRole,
        DurationSecondsRole,
        AspectRatioRole,
    };
    Q_ENUM(Role)

    static inline const QString storageKey = QStringLiteral("quivenda_saved_projects_v5");
    static inline const QString backupKey = QStringLiteral("quivenda_saved_projects_v5_corrupt_backup");

    // On the app's standard store.
    explicit ProjectsViewModel(QObject *parent = nullptr);
    // On the given store, which must outlive the model.
    explicit ProjectsViewModel(KeyValueStore &store, QObject *parent = nullptr);

    // Reads the stored list from `store` now and decodes it on a worker thread; the next
    // model made on that store takes the result, waiting for it if need be, as long as the
    // store still holds the same bytes (else it decodes what it finds). Main thread only.
    static void startDecodingStoredList(KeyValueStore &store);

    const QList<ProjectItem> &projects() const { return m_projects; }
    int count() const { return int(m_projects.size()); }

    // Titled "Project " and the list's size after the insertion, so titles can repeat once
    // a project has been deleted.
    ProjectItem createNewProject(AspectRatioMode aspect);
    Q_INVOKABLE ProjectItem createNewProject(const QString &aspectLabel);
    // Removes every project with the project's id, and stores the list even when none was.
    Q_INVOKABLE void deleteProject(const ProjectItem &project);
    // Puts a copy first with a new id, " (Copy)" after the title and lastModified now; its
    // clips, overlays, captions and curve points keep their ids.
    Q_INVOKABLE void duplicateProject(const ProjectItem &project);
    // Replaces the project with the same id in place (its lastModified as given), or puts
    // the project first when there is none.
    Q_INVOKABLE void saveProject(const ProjectItem &project);
    // What the editor's closing stores: when `edited` differs from `opened` in any field, it is
    // saved through saveProject() with lastModified now. Returns whether it was saved.
    // When its clips changed, its durationSeconds becomes their total, as the timeline sums it.
    Q_INVOKABLE bool saveEditedProject(const ProjectItem &opened, const ProjectItem &edited);

    Q_INVOKABLE void deleteProjectAt(int row);
    Q_INVOKABLE void duplicateProjectAt(int row);
    Q_INVOKABLE ProjectItem projectAt(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Once per operation, after the list has changed.
    void projectsChanged();

private:
    static QString portrait9x16Label();
    void loadProjects();
    void saveProjects();
    void keepUndecodableEntry();
    void insertFirst(const ProjectItem &project);

    KeyValueStore &m_store;
    QList<ProjectItem> m_projects;
    // The stored entry that failed to decode at load, until it is safe elsewhere.
    std::optional<QVariant> m_undecodableEntry;
};
