/*
 * Exercises the registry calls of the Windows API against a temporary store, checking result
 * codes, sizes, types and bytes, and what a refused call leaves untouched. The fixture owns the
 * store and a list of handles: the helpers that create or open a key add to the list, and the
 * destructor closes them while the store still exists. A test that resets the session must also
 * empty that list, since its handles date from before the reset. The last test uses two latches to
 * fix the order between a request thread, the main thread and a second opening of the same file.
 */
#include "win32/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "win32/LeituraDoPedido.h"
#include "win32/RegistrySession.h"
#include "win32/RegistryStore.h"
#include "win32/TemporaryRegistry.h"

using namespace std::string_literals;

namespace {

// Each test gets its own store; the handles it opens are closed at the end.
class RegistryTest : public ::testing::Test {
 protected:
  ~RegistryTest() override {
    for (HKEY chave : abertas_) RegCloseKey(chave);
  }

  HKEY Cria(HKEY raiz, const char* caminho, REGSAM acesso = KEY_ALL_ACCESS) {
    HKEY chave = nullptr;
    EXPECT_EQ(RegCreateKeyExA(raiz, caminho, 0, nullptr, REG_OPTION_NON_VOLATILE, acesso, nullptr, &chave, nullptr),
              ERROR_SUCCESS)
        << caminho;
    abertas_.push_back(chave);
    return chave;
  }

  HKEY Abre(HKEY raiz, const char* caminho, REGSAM acesso) {
    HKEY chave = nullptr;
    EXPECT_EQ(RegOpenKeyExA(raiz, caminho, 0, acesso, &chave), ERROR_SUCCESS) << caminho;
    abertas_.push_back(chave);
    return chave;
  }

  // The stored size is exactly bytes.size(), so a terminator is written only when the caller's
  // literal spells it out as \0. A failed ASSERT_EQ leaves Grava alone, not the test that called
  // it.
  static void Grava(HKEY chave, const char* nome, DWORD tipo, std::string_view bytes) {
    ASSERT_EQ(RegSetValueExA(chave, nome, 0, tipo, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS)
        << nome;
  }

  // Size query first, then the data into a buffer of exactly that size.
  static std::string Le(HKEY chave, const char* nome, DWORD* tipo = nullptr) {
    DWORD tamanho = 0;
    EXPECT_EQ(RegQueryValueExA(chave, nome, nullptr, tipo, nullptr, &tamanho), ERROR_SUCCESS) << nome;
    // For a value of no bytes, data() is still a non-null pointer, so the second call stays a read
    // and does not become another size query.
    std::string dados(tamanho, '\0');
    EXPECT_EQ(RegQueryValueExA(chave, nome, nullptr, nullptr, reinterpret_cast<BYTE*>(dados.data()), &tamanho),
              ERROR_SUCCESS)
        << nome;
    EXPECT_EQ(tamanho, dados.size());
    return dados;
  }

  static std::vector<std::string> Subchaves(HKEY chave) {
    std::vector<std::string> nomes;
    char nome[256];
    for (DWORD indice = 0;; ++indice) {
      // The call reads the buffer's size here and answers with the name's length, so it is set
      // again on each turn. Otherwise a short name such as "B" would leave a size of 1 for the
      // next one.
      DWORD tamanho = sizeof nome;
      const LONG erro = RegEnumKeyExA(chave, indice, nome, &tamanho, nullptr, nullptr, nullptr, nullptr);
      if (erro == ERROR_NO_MORE_ITEMS) return nomes;
      EXPECT_EQ(erro, ERROR_SUCCESS);
      // EXPECT_EQ does not stop the loop, so without this return an error repeated at each index
      // would go on forever.
      if (erro != ERROR_SUCCESS) return nomes;
      nomes.emplace_back(nome, tamanho);
    }
  }

  // The same walk as Subchaves, over values. The default value has an empty name, so it appears in
  // the result as "".
  static std::vector<std::string> Valores(HKEY chave) {
    std::vector<std::string> nomes;
    char nome[256];
    for (DWORD indice = 0;; ++indice) {
      DWORD tamanho = sizeof nome;
      const LONG erro = RegEnumValueA(chave, indice, nome, &tamanho, nullptr, nullptr, nullptr, nullptr);
      if (erro == ERROR_NO_MORE_ITEMS) return nomes;
      EXPECT_EQ(erro, ERROR_SUCCESS);
      if (erro != ERROR_SUCCESS) return nomes;
      nomes.emplace_back(nome, tamanho);
    }
  }

  TemporaryRegistry registro_;
  std::vector<HKEY> abertas_;
};

// The value's bytes in the machine's own order, zero bytes included, as REG_DWORD data is passed
// to the registry calls.
std::string Dword(DWORD valor) { return std::string(reinterpret_cast<const char*>(&valor), sizeof valor); }

TEST_F(RegistryTest, EveryValueTypeComesBackAsWrittenAfterReopening) {
  struct Caso {
    const char* nome;
    DWORD tipo;
    std::string bytes;
  };
  // The s suffix lets these literals carry zero bytes: "um\0dois\0\0"s has 9 bytes, where a plain
  // literal turned into a string would stop after "um".
  const Caso casos[] = {
      {"Relatorios", REG_SZ, "C:\\App\\Rel\0"s},
      {"Produto", REG_SZ, "Sarvo Produção\0"s},  // Windows-1252 bytes
      {"SemTerminador", REG_SZ, "abc"s},           // kept exactly as the caller counted it
      {"Temporaria", REG_EXPAND_SZ, "%TEMP%\\x\0"s},
      {"Install", REG_DWORD, Dword(0x12345678)},
      {"Imagem", REG_BINARY, "\x00\xFF\x00\x10"s},
      {"Vazio", REG_BINARY, ""s},
      {"Lista", REG_MULTI_SZ, "um\0dois\0\0"s},
  };
  HKEY chave = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol");
  for (const Caso& caso : casos) Grava(chave, caso.nome, caso.tipo, caso.bytes);

  RegistrySession::Process().Reset();  // the next call opens the file again
  // The old handles are forgotten rather than closed, so the destructor does not hand them to the
  // session opened after the reset.
  abertas_.clear();
  chave = Abre(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", KEY_READ);
  for (const Caso& caso : casos) {
    DWORD tipo = REG_NONE;
    EXPECT_EQ(Le(chave, caso.nome, &tipo), caso.bytes) << caso.nome;
    EXPECT_EQ(tipo, caso.tipo) << caso.nome;
  }
}

TEST_F(RegistryTest, SizeQueryAndSmallBuffers) {
  HKEY chave = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol");
  const std::string valor = "C:\\Msg\\\0"s;  // 8 bytes with the terminator
  Grava(chave, "Mensagens", REG_SZ, valor);

  struct Caso {
    DWORD tamanho;
    LONG esperado;
  };
  // Size 0 with a real buffer is a read that does not fit, not a size query. For this 8-byte
  // value, 7 is the largest size that fails and 8 the smallest that works.
  const Caso casos[] = {{0, ERROR_MORE_DATA}, {7, ERROR_MORE_DATA}, {8, ERROR_SUCCESS}, {20, ERROR_SUCCESS}};
  for (const Caso& caso : casos) {
    std::string buffer(32, '#');
    DWORD tamanho = caso.tamanho;
    DWORD tipo = REG_NONE;
    EXPECT_EQ(RegQueryValueExA(chave, "Mensagens", nullptr, &tipo, reinterpret_cast<BYTE*>(buffer.data()), &tamanho),
              caso.esperado)
        << caso.tamanho;
    EXPECT_EQ(tamanho, valor.size()) << "the size needed, or the size read";
    EXPECT_EQ(tipo, REG_SZ);
    // With a size of 20, the 8 bytes of the value are followed by 24 untouched '#', although 12 of
    // those lay within the size offered.
    const std::string esperado = caso.esperado == ERROR_SUCCESS ? valor + std::string(32 - valor.size(), '#')
                                                                : std::string(32, '#');
    EXPECT_EQ(buffer, esperado) << "a buffer of " << caso.tamanho << " is written only when the value fits";
  }

  DWORD tamanho = 0;
  EXPECT_EQ(RegQueryValueExA(chave, "Mensagens", nullptr, nullptr, nullptr, &tamanho), ERROR_SUCCESS);
  EXPECT_EQ(tamanho, valor.size());
  BYTE byte = 0;
  EXPECT_EQ(RegQueryValueExA(chave, "Mensagens", nullptr, nullptr, &byte, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(chave, "Ajuda", nullptr, nullptr, nullptr, &tamanho), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NullAndEmptyNameAreTheDefaultValue) {
  HKEY chave = Cria(HKEY_CLASSES_ROOT, "QVSRelato.QVSRelato.1");
  // Writes with one spelling and reads with the other, both ways round. The list at the end holds
  // one entry, so null and "" did not become two values.
  Grava(chave, nullptr, REG_SZ, "Relato\0"s);
  EXPECT_EQ(Le(chave, ""), "Relato\0"s);
  Grava(chave, "", REG_SZ, "Outro\0"s);
  EXPECT_EQ(Le(chave, nullptr), "Outro\0"s);
  EXPECT_EQ(Valores(chave), std::vector<std::string>{""});
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirFirstCase) {
  HKEY produto = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Sarvo Produção");
  Grava(produto, "Path", REG_SZ, "C:\\QZ\0"s);

  DWORD disposicao = 0;
  HKEY outra = nullptr;
  // The case differs in the accented letters too, Ç and Ã for ç and ã. Folding ASCII letters alone
  // would make a second key here and answer REG_CREATED_NEW_KEY.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "software\\TRAVESSOL\\SARVO PRODUÇÃO", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &outra, &disposicao),
            ERROR_SUCCESS);
  abertas_.push_back(outra);
  EXPECT_EQ(disposicao, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(Le(outra, "PATH"), "C:\\QZ\0"s);

  Grava(outra, "path", REG_SZ, "D:\\QZ\0"s);  // rewrites "Path", keeps its name
  EXPECT_EQ(Valores(produto), std::vector<std::string>{"Path"});
  EXPECT_EQ(Le(produto, "Path"), "D:\\QZ\0"s);

  HKEY travessol = Abre(HKEY_LOCAL_MACHINE, "Software\\Travessol", KEY_READ);
  EXPECT_EQ(Subchaves(travessol), std::vector<std::string>{"Sarvo Produção"});
}

TEST_F(RegistryTest, RootsAreSeparateStores) {
  HKEY usuario = Cria(HKEY_CURRENT_USER, "Software\\Travessol");
  Grava(usuario, "IpcChildId", REG_DWORD, Dword(7));
  HKEY maquina = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Travessol", 0, KEY_READ, &maquina), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(maquina, nullptr);
}

TEST_F(RegistryTest, CreateMakesEveryMissingKeyAndTellsWhetherItWasNew) {
  struct Caso {
    const char* caminho;
    DWORD disposicao;
  };
  // The rows depend on their order, as later ones find the keys made by earlier ones. The
  // disposition speaks of the last key in the path: the first row makes four keys, and "Erros" is
  // new although its parent exists.
  const Caso casos[] = {
      {"SOFTWARE\\Travessol\\Empresas\\001", REG_CREATED_NEW_KEY},
      {"SOFTWARE\\Travessol\\Empresas\\001", REG_OPENED_EXISTING_KEY},
      {"SOFTWARE\\Travessol\\Empresas\\", REG_OPENED_EXISTING_KEY},  // a trailing backslash is allowed
      {"SOFTWARE\\Travessol\\Erros", REG_CREATED_NEW_KEY},
  };
  for (const Caso& caso : casos) {
    HKEY chave = nullptr;
    DWORD disposicao = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, caso.caminho, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &chave, &disposicao),
              ERROR_SUCCESS)
        << caso.caminho;
    abertas_.push_back(chave);
    EXPECT_EQ(disposicao, caso.disposicao) << caso.caminho;
  }
  HKEY travessol = Abre(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", KEY_READ);
  EXPECT_EQ(Subchaves(travessol), (std::vector<std::string>{"Empresas", "Erros"}));
  HKEY empresas = Abre(travessol, "Empresas", KEY_READ);
  EXPECT_EQ(Subchaves(empresas), std::vector<std::string>{"001"});
}

TEST_F(RegistryTest, BadPathsAreRefused) {
  struct Caso {
    std::string caminho;
    LONG esperado;
  };
  // An empty name before or between backslashes is a bad path, while a name too long is a bad
  // parameter. The last two rows stand on either side of the 255-character limit.
  const Caso casos[] = {
      {"SOFTWARE\\\\Travessol", ERROR_BAD_PATHNAME},
      {"\\SOFTWARE", ERROR_BAD_PATHNAME},
      {std::string(256, 'k'), ERROR_INVALID_PARAMETER},
      {std::string(255, 'k'), ERROR_SUCCESS},
  };
  for (const Caso& caso : casos) {
    HKEY chave = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, caso.caminho.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &chave, nullptr),
              caso.esperado)
        << caso.caminho;
    RegCloseKey(chave);
  }
  HKEY raiz = Abre(HKEY_LOCAL_MACHINE, nullptr, KEY_READ);
  // The first path begins with a good name, so SOFTWARE would be listed here if keys were made
  // before the whole path was checked.
  EXPECT_EQ(Subchaves(raiz), std::vector<std::string>{std::string(255, 'k')}) << "nothing half-made by a refusal";
}

TEST_F(RegistryTest, EnumerationOrderAndKeyInfo) {
  HKEY chave = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol");
  // "Ácido" is expected after "Zeta": the order ignores case but does not place an accented letter
  // beside its plain one.
  for (const char* nome : {"Zeta", "alfabeto", "B", "Ácido"}) Cria(chave, nome);
  Grava(chave, "Z", REG_SZ, "1\0"s);
  Grava(chave, "mensagens", REG_SZ, "C:\\Mensagens\\\0"s);
  Grava(chave, "A", REG_DWORD, Dword(1));
  Grava(chave, "Z", REG_SZ, "22\0"s);  // rewriting keeps the place

  // Subkeys by name without regard to case; values in the order created.
  EXPECT_EQ(Subchaves(chave), (std::vector<std::string>{"alfabeto", "B", "Zeta", "Ácido"}));
  EXPECT_EQ(Valores(chave), (std::vector<std::string>{"Z", "mensagens", "A"}));

  DWORD subchaves = 0, maiorSubchave = 0, valores = 0, maiorNome = 0, maiorValor = 0;
  ASSERT_EQ(RegQueryInfoKeyA(chave, nullptr, nullptr, nullptr, &subchaves, &maiorSubchave, nullptr, &valores,
                             &maiorNome, &maiorValor, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subchaves, 4u);
  EXPECT_EQ(maiorSubchave, 8u) << "alfabeto, without the terminator";
  EXPECT_EQ(valores, 3u);
  EXPECT_EQ(maiorNome, 9u) << "mensagens, without the terminator";
  EXPECT_EQ(maiorValor, 14u) << "C:\\Mensagens\\ with its terminator";

  // Opens the "B" made above, which is empty. The variables still hold the earlier numbers, so a
  // sum of 0 shows that the call writes zeros and does not just leave them alone.
  HKEY vazia = Cria(chave, "B");
  ASSERT_EQ(RegQueryInfoKeyA(vazia, nullptr, nullptr, nullptr, &subchaves, &maiorSubchave, nullptr, &valores,
                             &maiorNome, &maiorValor, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subchaves + maiorSubchave + valores + maiorNome + maiorValor, 0u);
}

TEST_F(RegistryTest, EnumerationBuffers) {
  HKEY chave = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol");
  Cria(chave, "Empresas");
  Grava(chave, "Relatorios", REG_SZ, "C:\\Rel\0"s);

  // A name buffer of the longest name plus one is enough; one less is not.
  struct Caso {
    DWORD tamanho;
    LONG esperado;
  };
  // "Empresas" has 8 characters, so a size of 8 leaves no room for the terminator and 9 just fits.
  const Caso casos[] = {{8, ERROR_MORE_DATA}, {9, ERROR_SUCCESS}};
  for (const Caso& caso : casos) {
    std::string nome(16, '#');
    DWORD tamanho = caso.tamanho;
    EXPECT_EQ(RegEnumKeyExA(chave, 0, nome.data(), &tamanho, nullptr, nullptr, nullptr, nullptr), caso.esperado);
    EXPECT_EQ(RegEnumKeyA(chave, 0, nome.data(), caso.tamanho), caso.esperado);
    if (caso.esperado == ERROR_SUCCESS) {
      EXPECT_EQ(tamanho, 8u);
      EXPECT_EQ(nome, "Empresas\0#######"s);
    } else {
      EXPECT_EQ(nome, std::string(16, '#'));
    }
  }

  char nome[16];
  // One byte short: "Relatorios" has 10 characters and needs 11 with its terminator.
  DWORD tamanhoNome = 10;
  EXPECT_EQ(RegEnumValueA(chave, 0, nome, &tamanhoNome, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  tamanhoNome = sizeof nome;
  BYTE dados[4];
  DWORD tamanhoDados = sizeof dados;
  DWORD tipo = REG_NONE;
  // Now the name fits but the data does not, 7 bytes against 4. The type and the size needed are
  // still reported, so a caller can enlarge its buffer and ask for the same index again.
  EXPECT_EQ(RegEnumValueA(chave, 0, nome, &tamanhoNome, nullptr, &tipo, dados, &tamanhoDados), ERROR_MORE_DATA);
  EXPECT_EQ(tamanhoDados, 7u) << "C:\\Rel with its terminator";
  EXPECT_EQ(tipo, REG_SZ);
  tamanhoNome = sizeof nome;
  EXPECT_EQ(RegEnumValueA(chave, 1, nome, &tamanhoNome, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumKeyA(chave, 1, nome, sizeof nome), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, DeleteRules) {
  HKEY travessol = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol");
  HKEY erros = Cria(travessol, "Erros");
  Grava(erros, "Arquivo", REG_SZ, "X.DAT\0"s);
  Cria(travessol, "Empresas\\001");

  // Keys go from the leaf up: Empresas is refused while 001 is below it and accepted once 001 is
  // gone, whatever the case of the name.
  EXPECT_EQ(RegDeleteKeyA(travessol, "Empresas"), ERROR_ACCESS_DENIED) << "a key with subkeys stays";
  EXPECT_EQ(RegDeleteKeyA(travessol, "Empresas\\001"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(travessol, "empresas"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(travessol, "Empresas"), ERROR_FILE_NOT_FOUND);
  // When opening, a null or empty name stands for the key itself. Here it is refused, so a handle
  // cannot delete its own key this way.
  EXPECT_EQ(RegDeleteKeyA(travessol, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyA(travessol, nullptr), ERROR_INVALID_PARAMETER);

  EXPECT_EQ(RegDeleteValueA(erros, "ARQUIVO"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(erros, "Arquivo"), ERROR_FILE_NOT_FOUND);
  // Puts a value in the key before its deletion, so the checks below can tell a deleted key from a
  // missing value, and a new key from one that inherited old contents.
  Grava(erros, "Usuario", REG_SZ, "0\0"s);

  // A key deleted under an open handle: the handle answers ERROR_KEY_DELETED.
  EXPECT_EQ(RegDeleteKeyA(travessol, "Erros"), ERROR_SUCCESS);
  DWORD tamanho = 0;
  char nome[16];
  DWORD tamanhoNome = sizeof nome;
  EXPECT_EQ(RegQueryValueExA(erros, "Usuario", nullptr, nullptr, nullptr, &tamanho), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetValueExA(erros, "Usuario", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2), ERROR_KEY_DELETED);
  EXPECT_EQ(RegEnumValueA(erros, 0, nome, &tamanhoNome, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  HKEY filha = nullptr;
  EXPECT_EQ(RegCreateKeyA(erros, "Filha", &filha), ERROR_KEY_DELETED);

  // A key made again under the same name starts empty.
  HKEY nova = Cria(travessol, "Erros");
  EXPECT_EQ(RegQueryValueExA(nova, "Usuario", nullptr, nullptr, nullptr, &tamanho), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(erros, "Usuario", nullptr, nullptr, nullptr, &tamanho), ERROR_KEY_DELETED)
      << "the old handle does not follow the new key";
}

TEST_F(RegistryTest, HandleRightsAreChecked) {
  HKEY criada = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Empresas");
  Grava(criada, "ZR", REG_SZ, "C:\\ZR\0"s);

  using Operacao = std::function<LONG(HKEY)>;
  const Operacao le = [](HKEY chave) {
    DWORD tamanho = 0;
    return RegQueryValueExA(chave, "ZR", nullptr, nullptr, nullptr, &tamanho);
  };
  const Operacao grava = [](HKEY chave) {
    return RegSetValueExA(chave, "YH", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\YH"), 6);
  };
  // No such value exists, so the ERROR_ACCESS_DENIED expected in the table shows that rights are
  // checked before the name is looked up.
  const Operacao apagaValor = [](HKEY chave) { return RegDeleteValueA(chave, "Nenhum"); };
  const Operacao criaSubchave = [](HKEY chave) {
    HKEY nova = nullptr;
    const LONG erro = RegCreateKeyExA(chave, "001", 0, nullptr, 0, KEY_READ, nullptr, &nova, nullptr);
    // Cleans up so that later rows meet the same key. The results are ignored because after a
    // refusal there is nothing to close or delete.
    RegCloseKey(nova);
    RegDeleteKeyA(chave, "001");
    return erro;
  };
  const Operacao listaSubchaves = [](HKEY chave) {
    char nome[16];
    return RegEnumKeyA(chave, 0, nome, sizeof nome);
  };
  const Operacao informa = [](HKEY chave) {
    DWORD valores = 0;
    return RegQueryInfoKeyA(chave, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &valores, nullptr, nullptr,
                            nullptr, nullptr);
  };

  struct Caso {
    const char* descricao;
    REGSAM acesso;
    const Operacao& operacao;
    LONG esperado;
  };
  // KEY_WRITE allows setting values and creating subkeys but no reading, and KEY_QUERY_VALUE reads
  // values but does not list subkeys.
  const Caso casos[] = {
      {"read: query", KEY_READ, le, ERROR_SUCCESS},
      {"read: info", KEY_READ, informa, ERROR_SUCCESS},
      {"read: write value", KEY_READ, grava, ERROR_ACCESS_DENIED},
      {"read: delete value", KEY_READ, apagaValor, ERROR_ACCESS_DENIED},
      {"read: create subkey", KEY_READ, criaSubchave, ERROR_ACCESS_DENIED},
      {"write: query", KEY_WRITE, le, ERROR_ACCESS_DENIED},
      {"write: list subkeys", KEY_WRITE, listaSubchaves, ERROR_ACCESS_DENIED},
      {"write: write value", KEY_WRITE, grava, ERROR_SUCCESS},
      {"write: create subkey", KEY_WRITE, criaSubchave, ERROR_SUCCESS},
      {"read+write: query", KEY_READ | KEY_WRITE, le, ERROR_SUCCESS},
      {"read+write: write value", 0x2001F, grava, ERROR_SUCCESS},
      {"query only: list subkeys", KEY_QUERY_VALUE, listaSubchaves, ERROR_ACCESS_DENIED},
  };
  for (const Caso& caso : casos) {
    // Rights belong to the handle, not to the key: criada is still open on this key with full
    // access and does not widen what the new handle may do.
    HKEY chave = Abre(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol\\Empresas", caso.acesso);
    EXPECT_EQ(caso.operacao(chave), caso.esperado) << caso.descricao;
  }

  // Without the right to create, an existing subkey still opens.
  HKEY leitura = Abre(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", KEY_READ);
  HKEY existente = nullptr;
  DWORD disposicao = 0;
  // leitura has no right to create, yet this succeeds because that right is needed only when the
  // subkey is missing.
  EXPECT_EQ(RegCreateKeyExA(leitura, "Empresas", 0, nullptr, 0, KEY_READ, nullptr, &existente, &disposicao),
            ERROR_SUCCESS);
  abertas_.push_back(existente);
  EXPECT_EQ(disposicao, REG_OPENED_EXISTING_KEY);
}

TEST_F(RegistryTest, PredefinedRootsAndHandles) {
  for (HKEY raiz : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_PERFORMANCE_DATA,
                    HKEY_CURRENT_CONFIG, HKEY_DYN_DATA})
    EXPECT_EQ(RegCloseKey(raiz), ERROR_SUCCESS);
  Cria(HKEY_LOCAL_MACHINE, "SOFTWARE");  // still usable after being "closed"

  HKEY chave = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_PERFORMANCE_DATA, "", 0, KEY_READ, &chave), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(std::uintptr_t{0x4321}), "", 0, KEY_READ, &chave),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);

  // RegOpenKeyA without a subkey answers the same handle; with one, a new
  // handle with every right.
  HKEY mesma = nullptr;
  EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, nullptr, &mesma), ERROR_SUCCESS);
  EXPECT_EQ(mesma, HKEY_LOCAL_MACHINE);
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "software", &software), ERROR_SUCCESS);
  EXPECT_NE(software, HKEY_LOCAL_MACHINE);
  // This handle is closed by hand below, so it is not added to abertas_.
  Grava(software, "Versao", REG_DWORD, Dword(2));
  EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(software), ERROR_INVALID_HANDLE) << "a handle closes once";
  DWORD tamanho = 0;
  EXPECT_EQ(RegQueryValueExA(software, "Versao", nullptr, nullptr, nullptr, &tamanho), ERROR_INVALID_HANDLE);
}

// Sets an environment variable (or removes it) for one scope.
class VariavelTemporaria {
 public:
  VariavelTemporaria(const char* nome, const char* valor) : nome_(nome) {
    // Copied before the change, because the pointer from getenv may no longer be valid after
    // setenv or unsetenv.
    if (const char* atual = std::getenv(nome)) anterior_ = atual;
    if (valor != nullptr)
      setenv(nome, valor, 1);
    else
      unsetenv(nome);
  }
  ~VariavelTemporaria() {
    if (anterior_)
      setenv(nome_, anterior_->c_str(), 1);
    else
      unsetenv(nome_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* nome_;
  // Has no value when the variable was unset, which differs from being set to an empty string; the
  // destructor unsets the variable only in the first case.
  std::optional<std::string> anterior_;
};

// Keeps the permission bits and drops the file type, so the result compares directly with 0600 or
// 0700.
mode_t Modo(const std::filesystem::path& caminho) {
  struct stat info {};
  EXPECT_EQ(stat(caminho.c_str(), &info), 0) << caminho;
  return info.st_mode & 0777;
}

TEST_F(RegistryTest, StoreFileIsPrivateAndNamedByTheVariable) {
  Cria(HKEY_LOCAL_MACHINE, "SOFTWARE");
  EXPECT_EQ(Modo(registro_.Path()), 0600u);

  // Unset, the store is per user, in a private folder of the home folder.
  const std::filesystem::path casa = std::filesystem::path(registro_.Path()).parent_path() / "casa";
  // HOME points beside the temporary store, so the default location is tried without touching the
  // real home folder.
  const VariavelTemporaria home("HOME", casa.c_str());
  const VariavelTemporaria variavel("TRAVESSOL_REGISTRO", nullptr);
  // Comes after both variables have changed, since the session opens its file on the next call and
  // must find the new settings by then.
  RegistrySession::Process().Reset();
  abertas_.clear();
  HKEY chave = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &chave), ERROR_FILE_NOT_FOUND)
      << "another file, without the key";
  EXPECT_EQ(Modo(casa / ".travessol"), 0700u);
  EXPECT_EQ(Modo(casa / ".travessol" / "registro.sqlite3"), 0600u);
  // Lets go of the file under casa before the variables get their old values back, so later calls
  // do not stay on it.
  RegistrySession::Process().Reset();
}

// The registry is one connection for all the process's threads. A request's
// read kept on it was every thread's: another thread read the registry as of
// that request's first read, and could not write it until the request ended.
TEST_F(RegistryTest, ARequestKeepsNoReadOnTheRegistryThatOtherThreadsShare) {
  HKEY chave = Cria(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol");
  Grava(chave, "Valor", REG_SZ, "antes");

  // The latches fix the order: the request reads, the value is changed twice outside it, then the
  // request reads again. Without them the second read could come before the writes and prove
  // nothing.
  std::latch lido(1);
  std::latch terminado(1);
  std::string lidoNoPedido;
  std::string relidoNoPedido;
  std::thread pedido([&] {
    // Lives until the thread's function ends, so both reads below fall within one request.
    const LeituraDoPedido leitura;
    lidoNoPedido = Le(chave, "Valor");
    lido.count_down();
    terminado.wait();
    relidoNoPedido = Le(chave, "Valor");
  });
  lido.wait();

  // Another process writes the value.
  {
    const auto outro = RegistryStore::Open(registro_.Path());
    ASSERT_NE(outro, nullptr);
    RegistryStore::KeyId raiz = 0;
    RegistryStore::KeyId travessol = 0;
    ASSERT_EQ(outro->Root("HKEY_LOCAL_MACHINE", raiz), ERROR_SUCCESS);
    ASSERT_EQ(outro->OpenPath(raiz, "SOFTWARE\\Travessol", travessol), ERROR_SUCCESS);
    ASSERT_EQ(outro->SetValue(travessol, "Valor", REG_SZ, "de fora"), ERROR_SUCCESS);
  }
  EXPECT_EQ(Le(chave, "Valor"), "de fora") << "a thread outside the request";
  // The request is still open here, as terminado has not been counted down. The size of 6 leaves
  // out the terminator, like the other strings in this test.
  EXPECT_EQ(RegSetValueExA(chave, "Valor", 0, REG_SZ, reinterpret_cast<const BYTE*>("depois"), 6), ERROR_SUCCESS)
      << "a write of a thread outside the request";
  terminado.count_down();
  // The request's thread writes both strings, so they are compared only after it has ended.
  pedido.join();

  EXPECT_EQ(lidoNoPedido, "antes");
  EXPECT_EQ(relidoNoPedido, "depois");
  EXPECT_EQ(Le(chave, "Valor"), "depois");
}

}  // namespace
