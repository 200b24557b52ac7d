// Windows-form paths of the system mapped to the Linux file system, and back.
//
// "C:\Travessol\Dados\ARQ.DAT" becomes <raiz>/c/Travessol/Dados/ARQ.DAT, where
// <raiz> is the folder named by TRAVESSOL_RAIZ (default: $HOME/.travessol/unidades).
// Each existing component is found without regard to case (ASCII letters),
// so "ARQ.DAT" finds "arq.dat"; the components after the first missing one
// stay as written. "." and ".." are resolved in the text first, as Windows
// does, never above the drive. A path rooted without a drive ("\tmp\x") is a Linux
// absolute path ("/tmp/x"); a relative path stays relative. Bytes other than
// the separators pass unchanged.
//
//   std::optional<std::string> linux = ParaCaminhoLinux("C:\\Dados\\arq.dat");
//   std::string windows = ParaCaminhoWindows("/tmp/");   // "\\tmp\\"
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Linux folder that holds one folder per drive letter, without a trailing
// slash; empty when neither TRAVESSOL_RAIZ nor HOME is set.
std::string RaizUnidades();

// The Linux path of a Windows-form path; nothing for an empty text, a network
// path ("\\servidor\pasta"), or a drive path when there is no root.
[[nodiscard]] std::optional<std::string> ParaCaminhoLinux(std::string_view caminhoWindows);

// The Linux path of the file `nome` in the Linux folder `pasta`, the name found
// as ParaCaminhoLinux finds it (as written when there is none).
std::string NomeNaPastaLinux(const std::string& pasta, std::string_view nome);

// The Windows form of a Linux path: under the root's folder of drive x it
// becomes "X:\...", any other absolute path "\...", a relative one keeps its
// place; "/" becomes "\".
std::string ParaCaminhoWindows(std::string_view caminhoLinux);
