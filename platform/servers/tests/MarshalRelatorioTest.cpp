/*
 * Checks how a report request record travels between client and server. The first tests turn the
 * record into bytes and back with no connection; the rest create the object through
 * CoCreateInstance and call it over a local socket. The other end is the fake in this process, a
 * hand-written server thread, or a program started from LocalServer32. Live counts of texts,
 * handles and fake objects are shared by the whole process, so each balance is taken before the
 * work and compared once everything has been released.
 */
#include "servers/relatorio/MarshalRelatorio.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "com/BstrPtr.h"
#include "com/CanalCliente.h"
#include "com/Criacao.h"
#include "com/Marshal.h"
#include "com/PastaSockets.h"
#include "com/ServidorLocal.h"
#include "com/AtivacaoLocal.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/interfaces/IQVZR_Relatorio.h"
#include "servers/tests/RelatorioFalso.h"
#include "win32/Clock.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"
#include "win32/tests/PastaTemporaria.h"

namespace {

// The image and texts as they travel, to compare two records whole.
std::vector<BYTE> Codificado(const REG_VEDROLPS& pedido)
{
  EscritaQuadro escrita;
  EscrevePedidoRelatorio(escrita, pedido);
  return escrita.Solta();
}

// 100,000 UTF-16 units with a non-ASCII one at the very end, so a text that is cut or narrowed no
// longer encodes to the same bytes. The caller owns the result and hands it to a slot.
BSTR TextoLongo()
{
  std::u16string texto(100000, u'x');
  texto[99999] = u'ç';
  return SysAllocStringLen(texto.data(), static_cast<UINT>(texto.size()));
}

// Null gets a visible marker, so a failed comparison tells it from an empty text. The length comes
// from SysStringLen, so a zero inside the text does not end it.
std::u16string Texto(BSTR texto) { return texto == nullptr ? u"<null>" : std::u16string(texto, SysStringLen(texto)); }

TEST(QuadroRelatorio, RegistroComTextosVoltaIgualComTextosProprios)
{
  const LONG bstrsAntes = BstrsVivos();
  const LONG handlesAntes = TabelaHandles::Vivos();
  {
    REG_VEDROLPS pedido{};
    // CY counts ten-thousandths, so 1234500 is 123.45; the raw integer is compared again after the
    // reading.
    pedido.vValorInicial = CyDe(1234500);
    // All bits set: a field narrowed or sign-extended on the way would not come back equal.
    pedido.lNumeroSessao = 0xFFFFFFFFu;
    pedido.iDataFinal = DataCompacta(31, 12, 2026);
    pedido.cCodigoRelatorio = 35;
    pedido.cRelacionarContasFilial = 'S';
    // bsListaNiveis stays null
    pedido.bsArquivo.Guarda(SysAllocString(u""));
    pedido.bsRazaoSocial.Guarda(SysAllocString(u"Razão Social Açúcar Ltda"));
    pedido.bsContas.Guarda(TextoLongo());
    pedido.bsModelo.Guarda(SysAllocString(u"modelo"));
    pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));

    const std::vector<BYTE> bytes = Codificado(pedido);
    LeituraQuadro leitura(bytes);
    REG_VEDROLPS lido{};
    ASSERT_TRUE(LePedidoRelatorio(leitura, lido));
    // Nothing may be left over: the reader has to consume exactly what the writer produced.
    EXPECT_EQ(leitura.Restante(), 0u);
    // Encoding the read record again compares every field at once, including those not checked one
    // by one below.
    EXPECT_EQ(Codificado(lido), bytes);

    // A null text and an empty one are different values to the caller, so neither may turn into
    // the other.
    EXPECT_EQ(lido.bsListaNiveis.Resolve(), nullptr);
    ASSERT_NE(lido.bsArquivo.Resolve(), nullptr);
    EXPECT_EQ(SysStringLen(lido.bsArquivo.Resolve()), 0u);
    EXPECT_EQ(Texto(lido.bsRazaoSocial.Resolve()), u"Razão Social Açúcar Ltda");
    EXPECT_EQ(Texto(lido.bsModelo.Resolve()), u"modelo");
    EXPECT_EQ(SysStringLen(lido.bsContas.Resolve()), 100000u);
    // A different pointer shows that the read record has its own copy. Both records must therefore
    // be freed, or the balance at the end fails.
    EXPECT_NE(lido.bsEmpresa.Resolve(), pedido.bsEmpresa.Resolve());
    EXPECT_EQ(lido.iDataFinal, pedido.iDataFinal);
    EXPECT_EQ(lido.vValorInicial.int64, 1234500);
    LiberaTextos(lido);
    LiberaTextos(pedido);
  }
  EXPECT_EQ(BstrsVivos(), bstrsAntes);
  EXPECT_EQ(TabelaHandles::Vivos(), handlesAntes);
}

// Four damaged frames, each derived from a valid encoding. The reader must refuse them, leave the
// slot empty and free whatever it had allocated before finding the damage.
TEST(QuadroRelatorio, BytesQueNaoFormamRegistroSaoRecusadosSemVazar)
{
  REG_VEDROLPS pedido{};
  pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));
  const std::vector<BYTE> bom = Codificado(pedido);
  LiberaTextos(pedido);

  std::vector<BYTE> indiceDemais = bom;
  // Only one text travels in this frame, so 9 in the slot of bsEmpresa refers to a text that is
  // not there.
  indiceDemais[offsetof(REG_VEDROLPS, bsEmpresa)] = 9;
  const std::vector<BYTE> curto(bom.begin(), bom.end() - 2);  // last text cut short
  // The image still announces bsEmpresa, but no text follows it.
  const std::vector<BYTE> soImagem(bom.begin(), bom.begin() + sizeof(REG_VEDROLPS));
  REG_VEDROLPS comImpar{};
  // A valid text goes along with the odd one, so a reader that has already taken it must give it
  // back when it refuses the other.
  comImpar.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));
  comImpar.bsModelo.Guarda(SysAllocStringByteLen("abc", 3));  // no whole UTF-16 text
  const std::vector<BYTE> textoImpar = Codificado(comImpar);
  LiberaTextos(comImpar);
  const std::vector<BYTE> casos[] = {indiceDemais, curto, soImagem, textoImpar};
  // Counted after the source records were freed; the cases hold plain bytes and do not weigh on
  // the balance.
  const LONG bstrsAntes = BstrsVivos();
  const LONG handlesAntes = TabelaHandles::Vivos();
  for (const std::vector<BYTE>& bytes : casos) {
    LeituraQuadro leitura(bytes);
    REG_VEDROLPS lido{};
    EXPECT_FALSE(LePedidoRelatorio(leitura, lido));
    // An empty slot leaves the caller nothing to free, which is why this loop never calls
    // LiberaTextos.
    EXPECT_EQ(lido.bsEmpresa.Handle(), 0u);
  }
  EXPECT_EQ(BstrsVivos(), bstrsAntes);
  EXPECT_EQ(TabelaHandles::Vivos(), handlesAntes);
}

// A registry store, a private socket folder and LocalServer32 of the
// report class, for one test.
class TransporteRelatorio : public ::testing::Test {
 protected:
  TransporteRelatorio()
      : pasta_(CriaPasta()), sockets_("TRAVESSOL_SOCKETS", pasta_.c_str())
  {
    RegistraMarshalRelatorio();
    // The counter is static and outlives a test, so each one starts it from zero.
    RelatorioFalso::esperando = 0;
  }
  // A started server may still be taking its socket away: what it removes
  // first is not an error, and what is left is removed on the next pass.
  ~TransporteRelatorio() override
  {
    // The error_code forms do not throw, which matters in a destructor, and three passes keep the
    // loop from running on when something cannot be removed.
    std::error_code erro;
    for (int vez = 0; vez < 3 && std::filesystem::exists(pasta_, erro); ++vez)
      std::filesystem::remove_all(pasta_, erro);
  }

  static std::string CriaPasta()
  {
    // mkdtemp writes the final name over the X's, so it needs a modifiable string. It creates the
    // folder with mode 0700, open to its owner alone.
    std::string modelo = (std::filesystem::temp_directory_path() / "travessol-sockets-XXXXXX").string();
    if (mkdtemp(modelo.data()) == nullptr)
      throw std::runtime_error("mkdtemp");
    return modelo;
  }

  // Returns void because the ASSERT macros need it; a failed one leaves only this helper, not the
  // test that called it. Calling it again replaces the program set before.
  static void DefineServidorLocal(const std::string& programa)
  {
    HKEY chave = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT,
                            ("CLSID\\" + TextoDoGuid(CLSID_QVZR_Relatorio) + "\\LocalServer32").c_str(), &chave),
              ERROR_SUCCESS);
    // The null name selects the key's default value. The size includes the terminating zero, as
    // REG_SZ data should.
    ASSERT_EQ(RegSetValueExA(chave, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(programa.c_str()),
                             static_cast<DWORD>(programa.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(chave);
  }

  // The pointer is cleared first, so one left from an earlier call cannot be taken for a new
  // object. Only a local server is asked for, so the call goes through the socket even when this
  // process serves the class.
  static HRESULT Cria(IQVZR_Relatorio*& relatorio)
  {
    relatorio = nullptr;
    return CoCreateInstance(CLSID_QVZR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER, IID_IQVZR_Relatorio,
                            reinterpret_cast<void**>(&relatorio));
  }

  // Objects are released on the server's thread after the client has gone.
  static bool EsperaObjetosLiberados()
  {
    // Polls every 2 ms for at most 5 s. The count is read once more at the end, so a release just
    // at the limit still passes.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RelatorioFalso::vivos != 0 && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return RelatorioFalso::vivos == 0;
  }

  // The declaration order matters: sockets_ is built from pasta_, so pasta_ must come first.
  TemporaryRegistry registro_;
  std::string pasta_;
  VariavelAmbiente sockets_;
};

// The fake served by this process, as a report server would serve it.
class RelatorioNoProcesso : public TransporteRelatorio {
 protected:
  RelatorioNoProcesso()
  {
    // A program that cannot be started makes sure the fake registered here answers: if activation
    // missed it, creation would fail instead of starting another server.
    DefineServidorLocal(pasta_ + "/programa-que-nao-existe");
    EXPECT_EQ(CoRegisterClassObject(CLSID_QVZR_Relatorio, CriaRelatorioFalso, CLSCTX_LOCAL_SERVER,
                                    REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
  }
  // Runs before the base destructor, so the class is revoked while the socket folder still exists.
  // Tests wait for their objects to be released first, or the count here may not be zero yet.
  ~RelatorioNoProcesso() override
  {
    EXPECT_EQ(CoRevokeClassObject(cookie_), S_OK);
    EXPECT_EQ(RelatorioFalso::vivos, 0);
  }

  DWORD cookie_ = 0;
};

TEST_F(RelatorioNoProcesso, ChamadaDevolveCamposAlteradosEArquivosEscritos)
{
  const LONG bstrsAntes = BstrsVivos();
  const LONG handlesAntes = TabelaHandles::Vivos();
  {
    IQVZR_Relatorio* relatorio = nullptr;
    ASSERT_EQ(Cria(relatorio), S_OK);
    REG_VEDROLPS pedido{};
    pedido.cCodigoRelatorio = 1;
    pedido.iNumeroLivro = 3;
    pedido.bsArquivo.Guarda(SysAllocString(u"rel.tmp"));
    pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));
    // Kept to show later that a text the report did not change keeps its very pointer in the
    // caller's record.
    const BSTR empresaAntes = pedido.bsEmpresa.Resolve();

    EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
    EXPECT_EQ(pedido.iNumeroLivro, 7);
    EXPECT_EQ(pedido.iDataInicial, DataCompacta(1, 3, 2026));
    EXPECT_EQ(Texto(pedido.bsArquivo.Resolve()), u"relatório.txt");
    EXPECT_EQ(pedido.bsEmpresa.Resolve(), empresaAntes);  // unchanged text: the caller's own
    EXPECT_EQ(pedido.cCodigoRelatorio, 1);
    // The list belongs to the last call alone: the failing call below leaves it empty.
    EXPECT_EQ(ArquivosUltimaChamada(), std::vector<std::string>{"C:\\Relatorios\\relatório.txt"});

    // A failing report still hands back what it wrote into the record.
    pedido.cCodigoRelatorio = 5;
    EXPECT_EQ(relatorio->GeraRelatorio(&pedido), E_FAIL);
    EXPECT_EQ(pedido.lNumeroFim, 99u);
    EXPECT_TRUE(ArquivosUltimaChamada().empty());

    relatorio->Release();
    LiberaTextos(pedido);
  }
  // Both ends live in this process and the server releases on its own thread, so the balances
  // below would race without this wait.
  EXPECT_TRUE(EsperaObjetosLiberados());
  EXPECT_EQ(BstrsVivos(), bstrsAntes);
  EXPECT_EQ(TabelaHandles::Vivos(), handlesAntes);
}

// A text of an odd byte length holds no whole UTF-16 text: the reports'
// scan for its terminator read past the block (ASan).
TEST_F(RelatorioNoProcesso, TextoDeTamanhoImparERecusadoSemChegarAoRelatorio)
{
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(Cria(relatorio), S_OK);
  // Each slot takes its turn with the odd text while the other texts stay null, so a refusal can
  // come only from that slot.
  for (BstrSlot REG_VEDROLPS::* texto : {&REG_VEDROLPS::bsRazaoSocial, &REG_VEDROLPS::bsArquivo, &REG_VEDROLPS::bsModelo}) {
    REG_VEDROLPS pedido{};
    pedido.cCodigoRelatorio = 1;
    pedido.iNumeroLivro = 3;
    (pedido.*texto).Guarda(SysAllocStringByteLen("abc", 3));
    EXPECT_EQ(relatorio->GeraRelatorio(&pedido), RPC_X_BAD_STUB_DATA);
    // Report 1 sets this field to 7 when it runs, so the 3 shows the refusal came first.
    EXPECT_EQ(pedido.iNumeroLivro, 3);  // the report did not run
    LiberaTextos(pedido);
  }
  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = 1;
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);  // the connection still serves
  relatorio->Release();
  LiberaTextos(pedido);
  EXPECT_TRUE(EsperaObjetosLiberados());
}

// Texts read before the call was refused for bytes left over used to stay
// allocated: 40 calls of 4 MiB grew the server by 148 MiB.
TEST(QuadroRelatorio, ChamadaRecusadaPorBytesQueSobramNaoVazaOsTextos)
{
  // This test has no fixture to register the marshalling. It calls the stub directly, without a
  // socket, so both balances depend on the stub alone.
  RegistraMarshalRelatorio();
  const std::optional<StubInterface> stub = StubDe(IID_IQVZR_Relatorio);
  ASSERT_TRUE(stub.has_value());
  REG_VEDROLPS pedido{};
  pedido.bsContas.Guarda(SysAllocStringLen(nullptr, 1024 * 1024));
  pedido.bsEmpresa.Guarda(SysAllocString(u"EMPRESA"));
  EscritaQuadro argumentos;
  EscrevePedidoRelatorio(argumentos, pedido);
  // The record before this byte is complete and valid, so the excess is found only after its texts
  // have been read.
  argumentos.U8(0);  // one byte too many
  LiberaTextos(pedido);
  IQVZR_Relatorio* relatorio = nullptr;
  // Created before the counts are taken, so the object stays out of the balance.
  ASSERT_EQ(CriaRelatorioFalso(nullptr, IID_IQVZR_Relatorio, reinterpret_cast<void**>(&relatorio)), S_OK);
  const LONG bstrsAntes = BstrsVivos();
  const LONG handlesAntes = TabelaHandles::Vivos();
  for (int i = 0; i < 40; ++i) {
    // A new reader each time starts again at the first byte of the same arguments.
    LeituraQuadro leitura(argumentos.Dados());
    EscritaQuadro saida;
    EXPECT_EQ((*stub)(relatorio, 3, leitura, saida), RPC_X_BAD_STUB_DATA);
    EXPECT_TRUE(saida.Dados().empty());
  }
  EXPECT_EQ(BstrsVivos(), bstrsAntes);
  EXPECT_EQ(TabelaHandles::Vivos(), handlesAntes);
  relatorio->Release();
}

TEST_F(RelatorioNoProcesso, DoisClientesSaoAtendidosAoMesmoTempo)
{
  // Both start as failures, so a thread that stored nothing cannot pass for a success.
  HRESULT resultados[2] = {E_FAIL, E_FAIL};
  std::vector<std::thread> clientes;
  // The lambda captures a reference to the array element itself, so it stays valid after the loop
  // moves on. The results are read only after both joins.
  for (HRESULT& resultado : resultados)
    clientes.emplace_back([&resultado] {
      IQVZR_Relatorio* relatorio = nullptr;
      resultado = Cria(relatorio);
      if (FAILED(resultado))
        return;
      REG_VEDROLPS pedido{};
      pedido.cCodigoRelatorio = 3;
      resultado = relatorio->GeraRelatorio(&pedido);
      relatorio->Release();
    });
  for (std::thread& cliente : clientes)
    cliente.join();
  EXPECT_EQ(resultados[0], S_OK);
  EXPECT_EQ(resultados[1], S_OK);
  EXPECT_TRUE(EsperaObjetosLiberados());
}

TEST_F(RelatorioNoProcesso, ExcecaoDoObjetoViraEUnexpectedEOServidorSegue)
{
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(Cria(relatorio), S_OK);
  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = 2;
  pedido.bsArquivo.Guarda(SysAllocString(u"rel.tmp"));
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), E_UNEXPECTED);
  // After an exception the record keeps the caller's text, unlike a report that returns E_FAIL,
  // whose changes are handed back.
  EXPECT_EQ(Texto(pedido.bsArquivo.Resolve()), u"rel.tmp");

  pedido.cCodigoRelatorio = 1;  // the same connection still serves
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  relatorio->Release();

  IQVZR_Relatorio* outro = nullptr;  // and so does the listener
  ASSERT_EQ(Cria(outro), S_OK);
  EXPECT_EQ(outro->GeraRelatorio(&pedido), S_OK);
  outro->Release();
  LiberaTextos(pedido);
  EXPECT_TRUE(EsperaObjetosLiberados());
}

TEST_F(RelatorioNoProcesso, ObjetoDeConexaoQueCaiELiberado)
{
  // A client that vanishes without its release must not leave the object alive.
  std::string caminho;
  // Speaks the protocol by hand, since a proxy would send its release. The greeting names the
  // class and the interface, and the server creates the object for it.
  ASSERT_EQ(CaminhoSocketDaClasse(CLSID_QVZR_Relatorio, caminho), S_OK);
  {
    SocketLocal socket;
    ASSERT_EQ(ConectaSocketLocal(caminho, socket), 0);
    EscritaQuadro ola;
    ola.Guid(CLSID_QVZR_Relatorio);
    ola.Guid(IID_IQVZR_Relatorio);
    ASSERT_TRUE(EnviaQuadro(socket, Quadro{METODO_OLA, 1, ola.Solta()}));
    Quadro resposta;
    // Waiting for the answer ensures the object exists before it is counted. The socket then
    // closes at the end of the scope with no release sent.
    ASSERT_EQ(RecebeQuadro(socket, resposta), SocketLocal::Leitura::Completa);
    EXPECT_EQ(RelatorioFalso::vivos, 1);
  }
  EXPECT_TRUE(EsperaObjetosLiberados());
}

TEST_F(TransporteRelatorio, ServidorQueCaiNaChamadaDaRpcEDisconnected)
{
  DefineServidorLocal(pasta_ + "/programa-que-nao-existe");
  std::string caminho;
  ASSERT_EQ(CaminhoSocketDaClasse(CLSID_QVZR_Relatorio, caminho), S_OK);
  SocketLocal escuta;
  // Listening starts before the creation, so the client finds a server and does not try the
  // missing program.
  ASSERT_EQ(EscutaSocketLocal(caminho, escuta), S_OK);
  // Serves one connection: accepts the greeting with S_OK, repeating its method and call number,
  // reads the next frame and returns. Leaving the lambda closes the connection while the client
  // waits for its answer.
  std::thread servidor([&escuta] {
    SocketLocal conexao(::accept(escuta.Fd(), nullptr, nullptr));
    Quadro pedido;
    if (RecebeQuadro(conexao, pedido) != SocketLocal::Leitura::Completa)
      return;
    EscritaQuadro sucesso;
    sucesso.I32(S_OK);
    EnviaQuadro(conexao, Quadro{pedido.metodo, pedido.idChamada, sucesso.Solta()});
    RecebeQuadro(conexao, pedido);  // the call, never answered
  });
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(Cria(relatorio), S_OK);
  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = 1;
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), RPC_E_DISCONNECTED);
  servidor.join();
  // The proxy stays disconnected: a later call gives the same error.
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), RPC_E_DISCONNECTED);
  relatorio->Release();
}

// The steps build on each other: no registration, a program that cannot start, one that ends
// without listening, and last a folder with the wrong permissions.
TEST_F(TransporteRelatorio, FalhasDaAtivacao)
{
  IQVZR_Relatorio* relatorio = nullptr;
  EXPECT_EQ(Cria(relatorio), REGDB_E_CLASSNOTREG);  // no LocalServer32

  DefineServidorLocal(pasta_ + "/programa-que-nao-existe");
  EXPECT_EQ(Cria(relatorio), CO_E_SERVER_EXEC_FAILURE);

  {
    // A program that starts but never listens: the wait ends (the virtual
    // clock makes the 10 s pass at once).
    DefineServidorLocal("/bin/true");
    RelogioVirtual relogio(SYSTEMTIME{2026, 3, 0, 5, 10, 0, 0, 0});
    EXPECT_EQ(Cria(relatorio), RPC_E_SERVIDOR_INDISPONIVEL);
  }
  EXPECT_EQ(relatorio, nullptr);

  ASSERT_EQ(::chmod(pasta_.c_str(), 0755), 0);  // a socket folder others may enter
  // The program that never listens is still registered and the clock is real again, so the folder
  // has to be refused before any wait begins.
  EXPECT_EQ(Cria(relatorio), E_ACCESSDENIED);
}

TEST_F(TransporteRelatorio, ServidorIniciadoQuandoNinguemEscuta)
{
  // The fake now runs in another process, so its live objects do not show in this process's count
  // and there is nothing to wait for at the end.
  DefineServidorLocal(SERVIDOR_RELATORIO_TESTE);
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(Cria(relatorio), S_OK);
  REG_VEDROLPS pedido{};
  pedido.cCodigoRelatorio = 1;
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  EXPECT_EQ(pedido.iNumeroLivro, 7);
  // The report ran in the other process, so the list of files must have come back with the answer.
  EXPECT_EQ(ArquivosUltimaChamada(), std::vector<std::string>{"C:\\Relatorios\\relatório.txt"});

  pedido.cCodigoRelatorio = 4;  // the server process ends mid-call
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), RPC_E_DISCONNECTED);
  relatorio->Release();
  LiberaTextos(pedido);
}

// The started server stayed in the client's session and process group: a
// Ctrl-C in the client's terminal ended every other client's report.
TEST_F(TransporteRelatorio, ServidorIniciadoFicaForaDaSessaoDoCliente)
{
  DefineServidorLocal(SERVIDOR_RELATORIO_TESTE);
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(Cria(relatorio), S_OK);
  std::string caminho;
  ASSERT_EQ(CaminhoSocketDaClasse(CLSID_QVZR_Relatorio, caminho), S_OK);
  SocketLocal socket;
  // A second, bare connection gives a descriptor on which to ask for the peer's process id; the
  // proxy exposes none.
  ASSERT_EQ(ConectaSocketLocal(caminho, socket), 0);
  ucred servidor{};
  socklen_t tamanho = sizeof servidor;
  ASSERT_EQ(::getsockopt(socket.Fd(), SOL_SOCKET, SO_PEERCRED, &servidor, &tamanho), 0);
  EXPECT_EQ(::getsid(servidor.pid), servidor.pid);  // leads a session of its own
  EXPECT_NE(::getsid(servidor.pid), ::getsid(0));
  EXPECT_NE(::getpgid(servidor.pid), ::getpgrp());
  socket = SocketLocal();
  relatorio->Release();
}

// A started server that ends without listening (it lost the start to
// another that has ended since) used to leave the client waiting 10 s for
// nobody and failing with 0x800706BA.
TEST_F(TransporteRelatorio, ServidorQuePerdeAPartidaEIniciadoDeNovo)
{
  const std::string marca = pasta_ + "/ja-perdeu";
  const std::string programa = pasta_ + "/servidor-que-perde.sh";
  // The first run leaves the marker and exits with 1; the next finds it and becomes the real
  // server. With exec the server keeps the process id of the program that was started.
  std::ofstream(programa) << "#!/bin/sh\n"
                             "if [ ! -e '" << marca << "' ]; then : > '" << marca << "'; exit 1; fi\n"
                             "exec '" SERVIDOR_RELATORIO_TESTE "'\n";
  ASSERT_EQ(::chmod(programa.c_str(), 0700), 0);
  DefineServidorLocal(programa);
  const auto inicio = std::chrono::steady_clock::now();
  IQVZR_Relatorio* relatorio = nullptr;
  ASSERT_EQ(Cria(relatorio), S_OK);
  // Less than the 10 s wait, so the client must have noticed the first program's end instead of
  // sitting out the limit.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
  EXPECT_TRUE(std::filesystem::exists(marca));
  REG_VEDROLPS pedido{};
  EXPECT_EQ(relatorio->GeraRelatorio(&pedido), S_OK);
  relatorio->Release();
}

}  // namespace
