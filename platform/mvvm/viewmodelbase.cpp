// SPDX-License-Identifier: MIT
#include "platform/mvvm/viewmodelbase.h"

#include "platform/mvvm/inavigation.h"

#include <QMetaProperty>

namespace Mvvm {

namespace {
// A misspelt name compiles and notifies nothing: the page keeps showing the old value. The
// release app only logs it; a developer's debug build and the tests must not go on.
void ReportUnknownProperty(const QMetaObject &meta, const char *propertyName)
{
#ifdef QT_NO_DEBUG
    if (!qEnvironmentVariableIsSet("TORNEL_STRICT_VIEWMODELS")) {
        qCritical("OnPropertyChanged: %s has no property \"%s\"", meta.className(), propertyName);
        return;
    }
#endif
    qFatal("OnPropertyChanged: %s has no property \"%s\"", meta.className(), propertyName);
}
} // namespace

ViewModelBase::ViewModelBase(QObject *parent)
    : QObject(parent)
{
}

ViewModelBase::~ViewModelBase() = default;

void ViewModelBase::SetIsBusy(bool value)
{
    m_isBusy = value;
    OnPropertyChanged("IsBusy");
}

void ViewModelBase::SetNavigation(std::shared_ptr<INavigation> navigation)
{
    m_navigation = std::move(navigation);
}

void ViewModelBase::ReleasePage()
{
    if (m_pageHolds > 0 && --m_pageHolds == 0)
        Q_EMIT PageReleased();
}

void ViewModelBase::OnPropertyChanged(const char *propertyName)
{
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(propertyName);
    if (index >= 0) {
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal() && property.notifySignal().parameterCount() == 0)
            property.notifySignal().invoke(this, Qt::DirectConnection);
    } else {
        ReportUnknownProperty(*meta, propertyName);
    }
    Q_EMIT PropertyChanged(QString::fromLatin1(propertyName));
}

} // namespace Mvvm
