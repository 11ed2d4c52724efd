#pragma once

#include "Models/TemplateModel.h"

#include <QList>

// Holder of the templates the app ships with; never instantiated.
class TemplateRepository
{
public:
    TemplateRepository() = delete;

    // The three built-in templates, built once on first use (safe from any thread) and
    // never changed afterwards; every call returns the same list.
    static const QList<TemplateModel> &builtInTemplates();
};
