// SPDX-License-Identifier: MIT
#include "app/entrypoint.h"
#include "app/qmlplugins.h"

int main(int argc, char **argv)
{
    // Hands control to the entry point and returns its exit code.
    return QoAppMobile::iOS::EntryPoint::Main(argc, argv);
}
