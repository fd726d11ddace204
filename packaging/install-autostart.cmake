# SPDX-License-Identifier: MIT
# Runs at install time, from the install script: puts the autostart entry into
# <sysconfdir>/xdg/autostart, with the configuration folder that GNUInstallDirs gives for
# the prefix being installed to (/usr gives /etc, /opt/orvane gives /etc/opt/orvane).
# Expects CMAKE_INSTALL_LIBDIR and CMAKE_INSTALL_SYSCONFDIR as configured, and
# orvane_autostart_entry, the entry's source file.

include(GNUInstallDirs)
GNUInstallDirs_get_absolute_install_dir(orvane_sysconfdir CMAKE_INSTALL_SYSCONFDIR SYSCONFDIR)
# file(INSTALL) puts DESTDIR in front and records the file in the install manifest.
file(INSTALL DESTINATION "${orvane_sysconfdir}/xdg/autostart" TYPE FILE
    RENAME orvane.desktop
    FILES "${orvane_autostart_entry}")
