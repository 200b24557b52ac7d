// Who may talk to a local server: the server's own user, and the users
// listed in TRAVESSOL_UIDS_PERMITIDOS (decimal uids separated by commas;
// entries that are not numbers admit no one). The peer's uid comes from the
// socket (SO_PEERCRED), never from what the peer sends.
//
//   if (!PeerAdmitido(conexao.Fd())) ... // close before reading a byte
//   UidAdmitido(1001, 1000, "1001,1002");  // true
#pragma once

#include <sys/types.h>

#include <string_view>

// True when `peer` is `proprio` or one of the uids of `permitidos`.
bool UidAdmitido(uid_t peer, uid_t proprio, std::string_view permitidos);

// The check of a connected socket against this process's user and
// TRAVESSOL_UIDS_PERMITIDOS; false when the credentials cannot be read.
// `uid`, when given, gets the admitted peer's user.
bool PeerAdmitido(int socket, uid_t* uid = nullptr);
