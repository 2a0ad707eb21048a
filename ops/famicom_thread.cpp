#include "ops/famicom_thread.h"

FamicomThread::FamicomThread(QObject *parent)
    : QThread(parent)
{
}

void FamicomThread::canceled()
{
    cancelRequested = 1;
}

// This build carries no cartridge transport yet, so every run ends at once
// with the closing progress step and a failure, as any failed operation does.
void FamicomThread::run()
{
    cancelRequested = 0;
    cursor = 0;
    buffer = nullptr;
    emit log(tr("Cartridge operations are not available in this build."));
    emit set_progress(1, 1);
    emit error(0);
}
