// SPDX-License-Identifier: MIT
// Announces a change of the property named by its argument on a small view model, so a test
// can see what an announced name that is no property does to the whole process.
#include "tests/platform/namedviewmodel.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    NamedViewModel viewModel;
    viewModel.Announce(argv[1]);
    return 0;
}
