/*
 * Serves the customer and supplier register over COM, turning each call into reads and writes of
 * ArmazemCadastroCFRT inside the session's entry check. The sub-record calls carry no person code:
 * they work on the person of the last successful GravaPrincipal or LePrincipal, so those must come
 * first. Writing and reading remember their person separately. LePrincipal keeps the whole person
 * in memory, and the part reads answer from it while the store's version stays the same. A code
 * query works in two steps as well: IniciaConsulta selects the codes and BuscaPaginaCodigos hands
 * them out page by page.
 */
#include "servers/cadastro/ServidorCadastro.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "servers/ArgumentosServidor.h"
#include "servers/plano/ArmazemPlano.h"
#include "servers/EntregaRegistros.h"
#include "servers/Falhas.h"
#include "servers/store/BlocoPorNumero.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/interfaces/LoteCadastro.h"

namespace {

// The kind bits a code query's first key selects; 0 (every kind) for "X"
// and any other key.
BYTE TiposDaChave(char chave)
{
  // Only capitals match: 'c' falls to the default, and SelecionaCodigos takes 0 as no filter at
  // all.
  switch (chave) {
    case 'C': return CFRT_TIPO_CLIENTE;
    case 'F': return CFRT_TIPO_FORNECEDOR;
    case 'R': return CFRT_TIPO_REPRESENTANTE;
    case 'T': return CFRT_TIPO_TRANSPORTADORA;
    case 'D': return CFRT_TIPO_QUINTO;
    default: return 0;
  }
}

// Clears every byte, padding included. The pointer must not be null, so callers test it first; the
// record must be plain data.
template <class Registro>
void Zera(Registro* registro)
{
  std::memset(static_cast<void*>(registro), 0, sizeof(Registro));
}

}  // namespace

// In write mode Atende opens no read transaction, so two statements of one call may see different
// states of the store. That is why the kept person is checked by version.
ServidorCadastro::ServidorCadastro() : sessao_(SERVIDOR_CADASTRO, ModoArmazem::Gravacao) {}

HRESULT ServidorCadastro::Inicializa(BSTR empresa, WORD usuario, LONG sessao)
{
  // What was remembered belongs to the earlier company. It is dropped before the session opens the
  // new one, so it is gone even when the opening fails.
  codigoGravado_.reset();
  codigoLido_.reset();
  pessoaLida_.reset();
  consulta_.clear();
  // A fresh reader of persons in blocks, made here so that no person of the former company can be
  // answered from it.
  pessoas_.emplace(PRIMEIRO_BLOCO, PESSOAS_POR_BLOCO);
  return sessao_.Inicializa(empresa, ArgumentosChamada("usuario", usuario, "sessao", sessao));
}

HRESULT ServidorCadastro::GravaPrincipal(LONG codigo, const REG_CFRT_PRINCIPAL* principal)
{
  // The checks and the work run inside Atende: a call before Inicializa answers E_UNEXPECTED
  // without reaching them, and a FalhaArmazem thrown within becomes the call's result.
  return sessao_.Atende("GravaPrincipal", ArgumentosChamada("codigo", codigo), [&]() -> HRESULT {
    if (principal == nullptr)
      return E_POINTER;
    if (codigo <= 0)
      return E_INVALIDARG;
    if (!ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).GravaPrincipal(codigo, *principal))
      return E_FAIL;
    // Set only once the store has taken the record: from here on GravaParte and GravaEndereco
    // write to this person.
    codigoGravado_ = codigo;
    return S_OK;
  });
}

// The checks shared by all sub-record writes. The pointer is tested first, so a null record
// answers E_POINTER even when no main record was written.
HRESULT ServidorCadastro::ConfereParte(const void* registro) const
{
  if (registro == nullptr)
    return E_POINTER;
  return codigoGravado_ ? S_OK : E_UNEXPECTED;  // E_UNEXPECTED: no main record written before
}

// The one path of the six plain sub-record writes. `registro` is untyped, so `tamanho` must be the
// size of the record that `parte` stands for.
HRESULT ServidorCadastro::GravaParte(std::string_view metodo, LONG zero, ParteCadastro parte, const void* registro,
                                     std::size_t tamanho)
{
  return sessao_.Atende(metodo, ArgumentosChamada("zero", zero), [&]() -> HRESULT {
    if (const HRESULT hr = ConfereParte(registro); hr != S_OK)
      return hr;
    // ConfereParte has made sure that the code is set. The store's false, which also covers a
    // person whose row is gone, becomes E_FAIL.
    return ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa())
                   .GravaParte(*codigoGravado_, parte, BytesDoRegistro(registro, tamanho))
               ? S_OK
               : E_FAIL;
  });
}

HRESULT ServidorCadastro::GravaEmpresa(LONG zero, const REG_CFRT_EMPRESA* empresa)
{
  // sizeof does not evaluate its operand, so a null pointer is harmless here and is answered later
  // by ConfereParte. The same holds for the other callers of GravaParte.
  return GravaParte("GravaEmpresa", zero, ParteCadastro::Empresa, empresa, sizeof *empresa);
}

HRESULT ServidorCadastro::GravaPessoa(LONG zero, const REG_CFRT_PESSOA* pessoa)
{
  return GravaParte("GravaPessoa", zero, ParteCadastro::Pessoa, pessoa, sizeof *pessoa);
}

HRESULT ServidorCadastro::GravaPessoa2(LONG zero, const REG_CFRT_PESSOA2* pessoa2)
{
  return GravaParte("GravaPessoa2", zero, ParteCadastro::Pessoa2, pessoa2, sizeof *pessoa2);
}

HRESULT ServidorCadastro::GravaTextos(LONG zero, const REG_CFRT_TEXTOS* textos)
{
  return GravaParte("GravaTextos", zero, ParteCadastro::Textos, textos, sizeof *textos);
}

HRESULT ServidorCadastro::GravaRegistro23(LONG zero, const REG_CFRT_23* registro)
{
  return GravaParte("GravaRegistro23", zero, ParteCadastro::Registro23, registro, sizeof *registro);
}

HRESULT ServidorCadastro::GravaRegistro29(LONG zero, const REG_CFRT_29* registro)
{
  return GravaParte("GravaRegistro29", zero, ParteCadastro::Registro29, registro, sizeof *registro);
}

// A new address (identifier 0) gets the next identifier of the company.
HRESULT ServidorCadastro::GravaEndereco(LONG zero, const REG_CFRT_ENDERECO* endereco, LONG* valor)
{
  // Addresses do not go through GravaParte of this class, because the record may have to change
  // before it is stored and the call has a result to give.
  return sessao_.Atende("GravaEndereco", ArgumentosChamada("zero", zero), [&]() -> HRESULT {
    if (const HRESULT hr = ConfereParte(endereco); hr != S_OK)
      return hr;
    if (valor == nullptr)
      return E_POINTER;
    const ArmazemCadastroCFRT cadastro(sessao_.Db(), sessao_.Empresa());
    // The identifier is set in a copy; the caller's record is const and stays as it was.
    REG_CFRT_ENDERECO gravado = *endereco;
    if (gravado.identificador == 0)
      gravado.identificador = cadastro.ProximoEndereco();
    // The store copies the identifier from these bytes into its own column, so the next new
    // address is numbered above it: after 41 comes 42. `valor` then receives the person's code,
    // not the identifier.
    if (!cadastro.GravaParte(*codigoGravado_, ParteCadastro::Endereco, BytesDoRegistro(&gravado, sizeof gravado)))
      return E_FAIL;
    *valor = *codigoGravado_;
    return S_OK;
  });
}

// Reads the person with all its sub-records at once and keeps it, so the part reads that usually
// follow need no further query.
HRESULT ServidorCadastro::LePrincipal(LONG codigo, REG_CFRT_PRINCIPAL* principal)
{
  return sessao_.Atende("LePrincipal", ArgumentosChamada("codigo", codigo), [&]() -> HRESULT {
    if (principal == nullptr)
      return E_POINTER;
    // Forgotten before the read, so that after a person is not found, or the read fails, the part
    // calls answer E_UNEXPECTED instead of the former person's data.
    codigoLido_.reset();
    pessoaLida_.reset();
    versaoPessoa_ = sessao_.Versao();  // before the read: a commit during it is seen by the next part
    std::optional<PessoaCadastro> pessoa = LePessoaEmOrdem(codigo);
    if (!pessoa)
      return S_FALSE;
    *principal = pessoa->principal;
    // The code is kept beside the person: if the store changes, LeParte needs it to read the same
    // person again.
    codigoLido_ = codigo;
    pessoaLida_ = std::move(pessoa);
    return S_OK;
  });
}

// Reads through `pessoas_`, which suits callers that walk the register in code order. `pessoas_`
// is filled by Inicializa, and without a successful one Atende has already answered E_UNEXPECTED,
// so it can be used without a test.
std::optional<PessoaCadastro> ServidorCadastro::LePessoaEmOrdem(LONG codigo)
{
  const ArmazemCadastroCFRT cadastro(sessao_.Db(), sessao_.Empresa());
  // The reader gets two ways to fetch: a block of persons from a code on, and one person by code.
  // Both give the same records for a code. The lambdas refer to the local `cadastro` and must not
  // be kept after this call.
  return pessoas_->Le(
      sessao_, codigo,
      [&](LONG desde, std::size_t limite) { return BlocoPorNumero(cadastro.LePessoasDesde(desde, limite), limite); },
      [&](LONG um) { return cadastro.LePessoa(um); });
}

// The one path of the sub-record reads. `parte` is a pointer to a member of PessoaCadastro, so the
// compiler makes sure that `destino` has the type of the part asked for.
template <class Registro>
HRESULT ServidorCadastro::LeParte(std::string_view metodo, LONG zero, Registro PessoaCadastro::*parte,
                                  Registro* destino)
{
  return sessao_.Atende(metodo, ArgumentosChamada("zero", zero), [&]() -> HRESULT {
    if (destino == nullptr)
      return E_POINTER;
    if (!codigoLido_)
      return E_UNEXPECTED;  // no main record read before
    // The version also moves with writes through this object: after a GravaTextos, the next
    // LeTextos reads the person again and gives the new text.
    if (!pessoaLida_ || sessao_.Versao() != versaoPessoa_) {
      pessoaLida_.reset();
      // Taken before the read, as in LePrincipal. Taken after it, a commit in between would count
      // as already seen and the old records would go on being served.
      versaoPessoa_ = sessao_.Versao();
      // Goes straight to the store by code, since this refreshes one known person and is no step
      // of a walk. An absent person leaves `pessoaLida_` empty, so the next part call looks again.
      pessoaLida_ = ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LePessoa(*codigoLido_);
    }
    if (!pessoaLida_)
      return S_FALSE;  // removed since
    *destino = (*pessoaLida_).*parte;
    return S_OK;
  });
}

HRESULT ServidorCadastro::LeEmpresa(LONG zero, REG_CFRT_EMPRESA* empresa)
{
  return LeParte("LeEmpresa", zero, &PessoaCadastro::empresa, empresa);
}

HRESULT ServidorCadastro::LePessoa(LONG zero, REG_CFRT_PESSOA* pessoa)
{
  return LeParte("LePessoa", zero, &PessoaCadastro::pessoa, pessoa);
}

HRESULT ServidorCadastro::LePessoa2(LONG zero, REG_CFRT_PESSOA2* pessoa2)
{
  return LeParte("LePessoa2", zero, &PessoaCadastro::pessoa2, pessoa2);
}

HRESULT ServidorCadastro::LeEndereco(LONG zero, REG_CFRT_ENDERECO* endereco)
{
  return LeParte("LeEndereco", zero, &PessoaCadastro::endereco, endereco);
}

HRESULT ServidorCadastro::LeTextos(LONG zero, REG_CFRT_TEXTOS* textos)
{
  return LeParte("LeTextos", zero, &PessoaCadastro::textos, textos);
}

HRESULT ServidorCadastro::LeRegistro23(LONG zero, REG_CFRT_23* registro)
{
  return LeParte("LeRegistro23", zero, &PessoaCadastro::registro23, registro);
}

HRESULT ServidorCadastro::LeRegistro29(LONG zero, REG_CFRT_29* registro)
{
  return LeParte("LeRegistro29", zero, &PessoaCadastro::registro29, registro);
}

HRESULT ServidorCadastro::BuscaQuantidadeLista(BSTR chave, WORD* quantidade)
{
  // The call log gets only the first character of the key, as arguments are numbers there; the
  // search below uses the whole text.
  return sessao_.Atende("BuscaQuantidadeLista", ArgumentosChamada("chave", PrimeiroCaractere(chave)), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    // The count is held at 65535 because the caller's field is a WORD: 70000 items give 65535,
    // where a bare cast would give 4464.
    const std::size_t total = ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LeLista(TextoCp1252(chave)).size();
    *quantidade = static_cast<WORD>(std::min<std::size_t>(total, 0xFFFF));
    return S_OK;
  });
}

HRESULT ServidorCadastro::BuscaLista(BSTR chave, WORD quantidade, REG_CFRT_ITEM_LISTA* itens)
{
  std::string argumentos = ArgumentosChamada("chave", PrimeiroCaractere(chave), "quantidade", quantidade);
  return sessao_.Atende("BuscaLista", std::move(argumentos), [&]() -> HRESULT {
    // `quantidade` is the room in the caller's buffer, counted in items. With no room nothing is
    // written, so a null buffer is allowed.
    if (quantidade > 0 && itens == nullptr)
      return E_POINTER;
    std::vector<REG_CFRT_ITEM_LISTA> lidos =
        ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LeLista(TextoCp1252(chave));
    CopiaParaBuffer(std::span(lidos), std::span(itens, quantidade));
    return S_OK;
  });
}

// Fills one record for each position of `codigos`, so the caller can match the two arrays by
// index.
HRESULT ServidorCadastro::LeLote(LONG quantidade, const LONG* codigos, REG_CFRT_LOTE* registros)
{
  return sessao_.Atende("LeLote", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    if (quantidade < 0)
      return E_INVALIDARG;
    if (quantidade > 0 && (codigos == nullptr || registros == nullptr))
      return E_POINTER;
    const ArmazemCadastroCFRT cadastro(sessao_.Db(), sessao_.Empresa());
    const ArmazemPlano plano(sessao_.Db(), sessao_.Empresa(), PLANO_CONTABIL);
    bool terminou = false;
    for (LONG i = 0; i < quantidade; ++i) {
      // The first zero code ends the list for good. With the codes 15, 0 and 20, only 15 is read
      // and positions 1 and 2 get blank records. A page padded by BuscaPaginaCodigos can therefore
      // be passed as it is.
      terminou = terminou || codigos[i] == 0;
      const std::optional<PessoaCadastro> pessoa = terminou ? std::nullopt : cadastro.LePessoa(codigos[i]);
      // A code with no person gives a blank record too, but does not end the list. The account
      // comes from the chart of accounts by the same person code.
      registros[i] = pessoa ? MontaItemLote(codigos[i], *pessoa, plano.LeContaDoCadastro(codigos[i])) : REG_CFRT_LOTE{};
    }
    return S_OK;
  });
}

HRESULT ServidorCadastro::IniciaConsulta(BSTR chave1, BSTR chave2, LONG* total)
{
  std::string argumentos = ArgumentosChamada("chave1", PrimeiroCaractere(chave1), "chave2", PrimeiroCaractere(chave2));
  return sessao_.Atende("IniciaConsulta", std::move(argumentos), [&]() -> HRESULT {
    if (total == nullptr)
      return E_POINTER;
    // Only the codes are kept, as they were at this moment: persons added later do not show up in
    // the pages, and a removed one keeps its place.
    consulta_ =
        ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).SelecionaCodigos(TiposDaChave(PrimeiroCaractere(chave1)));
    // Paging starts again at the first code, so a new query drops whatever was left of the
    // previous one.
    proximoCodigo_ = 0;
    *total = static_cast<LONG>(consulta_.size());
    return S_OK;
  });
}

// Hands out the next codes of the query and always fills the page. Five codes read in pages of two
// come as two, two, then one and a zero; further pages are all zeros.
HRESULT ServidorCadastro::BuscaPaginaCodigos(LONG tamanho, LONG* codigos)
{
  return sessao_.Atende("BuscaPaginaCodigos", ArgumentosChamada("tamanho", tamanho), [&]() -> HRESULT {
    if (tamanho < 0)
      return E_INVALIDARG;
    if (tamanho > 0 && codigos == nullptr)
      return E_POINTER;
    const std::span<LONG> pagina(codigos, static_cast<std::size_t>(tamanho));
    const std::size_t restantes = consulta_.size() - proximoCodigo_;
    // The last page may hold fewer codes than it has room for.
    const std::size_t copiados = std::min(restantes, pagina.size());
    std::copy_n(consulta_.begin() + static_cast<std::ptrdiff_t>(proximoCodigo_), copiados, pagina.begin());
    // Zero can mark the end because GravaPrincipal refuses codes of zero and below.
    std::fill(pagina.begin() + static_cast<std::ptrdiff_t>(copiados), pagina.end(), 0);
    // Moves on by what was copied and not by the page size, so the position stops at the end of
    // the list.
    proximoCodigo_ += copiados;
    return S_OK;
  });
}

HRESULT ServidorCadastro::GravaVendedor(WORD codigo, const REG_CFRT_VENDEDOR* vendedor, LONG valor)
{
  return sessao_.Atende("GravaVendedor", ArgumentosChamada("codigo", codigo, "valor", valor), [&]() -> HRESULT {
    if (vendedor == nullptr)
      return E_POINTER;
    REG_CFRT_VENDEDOR gravado = *vendedor;
    // The code of the call wins over the one inside the record, so the image and the key column it
    // is stored under agree.
    gravado.codigo = codigo;
    return ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).GravaVendedor(codigo, gravado) ? S_OK : E_FAIL;
  });
}

HRESULT ServidorCadastro::LeVendedor(WORD codigo, REG_CFRT_VENDEDOR* vendedor)
{
  return sessao_.Atende("LeVendedor", ArgumentosChamada("codigo", codigo), [&]() -> HRESULT {
    if (vendedor == nullptr)
      return E_POINTER;
    const std::optional<REG_CFRT_VENDEDOR> lido =
        ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LeVendedor(codigo);
    // S_FALSE means not found: it is a success code, so callers must compare with S_OK and not use
    // SUCCEEDED alone. The caller's record is left untouched.
    if (!lido)
      return S_FALSE;
    *vendedor = *lido;
    return S_OK;
  });
}

HRESULT ServidorCadastro::LeVendedorFiltrado(LONG chave1, LONG chave2, REG_CFRT_VENDEDOR* vendedor)
{
  return sessao_.Atende("LeVendedorFiltrado", ArgumentosChamada("chave1", chave1, "chave2", chave2), [&]() -> HRESULT {
    if (vendedor == nullptr)
      return E_POINTER;
    // Tested before the narrowing to WORD below: 65537 would become 1 and answer with another
    // salesman. A key outside 1 to 65535 is simply not found.
    if (chave1 <= 0 || chave1 > 0xFFFF)
      return S_FALSE;
    const std::optional<REG_CFRT_VENDEDOR> lido =
        ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LeVendedor(static_cast<WORD>(chave1));
    if (!lido)
      return S_FALSE;
    *vendedor = *lido;
    return S_OK;
  });
}

HRESULT ServidorCadastro::ContaVendedores(WORD* quantidade)
{
  return sessao_.Atende("ContaVendedores", ArgumentosChamada(), [&]() -> HRESULT {
    if (quantidade == nullptr)
      return E_POINTER;
    // Held at the WORD's maximum, as in BuscaQuantidadeLista.
    const std::size_t total = ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LeVendedores().size();
    *quantidade = static_cast<WORD>(std::min<std::size_t>(total, 0xFFFF));
    return S_OK;
  });
}

HRESULT ServidorCadastro::LeVendedores(WORD quantidade, REG_CFRT_VENDEDOR* vendedores)
{
  return sessao_.Atende("LeVendedores", ArgumentosChamada("quantidade", quantidade), [&]() -> HRESULT {
    // The count is the caller's room in records, normally what ContaVendedores gave; a null buffer
    // passes only with a count of zero.
    if (quantidade > 0 && vendedores == nullptr)
      return E_POINTER;
    std::vector<REG_CFRT_VENDEDOR> lidos = ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LeVendedores();
    CopiaParaBuffer(std::span(lidos), std::span(vendedores, quantidade));
    return S_OK;
  });
}

HRESULT ServidorCadastro::LePercentuais(WORD tabela, REG_CFRT_PERCENTUAIS* percentuais)
{
  return sessao_.Atende("LePercentuais", ArgumentosChamada("tabela", tabela), [&]() -> HRESULT {
    if (percentuais == nullptr)
      return E_POINTER;
    const std::optional<REG_CFRT_PERCENTUAIS> lidos =
        ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa()).LePercentuais(tabela);
    // A table never stored answers S_FALSE and is not turned into zero percentages.
    if (!lidos)
      return S_FALSE;
    *percentuais = *lidos;
    return S_OK;
  });
}

HRESULT ServidorCadastro::GravaPercentuais(LONG codigo, const REG_CFRT_PERCENTUAIS* percentuais)
{
  return sessao_.Atende("GravaPercentuais", ArgumentosChamada("codigo", codigo), [&]() -> HRESULT {
    if (percentuais == nullptr)
      return E_POINTER;
    return ArmazemCadastroCFRT(sessao_.Db(), sessao_.Empresa())
                   .GravaPercentuais(static_cast<WORD>(codigo), *percentuais)
               ? S_OK
               : E_FAIL;
  });
}

// The entry check alone, for calls that do not touch the store: a fault rule and the call log see
// the call, and it answers E_UNEXPECTED before Inicializa. No transaction is opened.
HRESULT ServidorCadastro::Repassa(std::string_view metodo, std::string argumentos) const
{
  return sessao_.Entrada(metodo, std::move(argumentos));
}

HRESULT ServidorCadastro::Metodo35(REG_CFRT_COMPLEMENTO_ENDERECO) { return Repassa("Metodo35", ArgumentosChamada()); }

HRESULT ServidorCadastro::BuscaComplemento(LONG chave, REG_CFRT_COMPLEMENTO_ENDERECO* complemento)
{
  // The entry check precedes the pointer test, so an injected fault or a missing Inicializa is
  // answered before E_POINTER, the same order as within Atende.
  if (const HRESULT hr = Repassa("BuscaComplemento", ArgumentosChamada("chave", chave)); hr != S_OK)
    return hr;
  if (complemento == nullptr)
    return E_POINTER;
  // The reply is a zeroed record, so the caller never reads what its buffer held before.
  Zera(complemento);
  return S_OK;
}

HRESULT ServidorCadastro::ContaComplementos(REG_CFRT_ROTULOS* rotulos)
{
  if (const HRESULT hr = Repassa("ContaComplementos", ArgumentosChamada()); hr != S_OK)
    return hr;
  if (rotulos == nullptr)
    return E_POINTER;
  Zera(rotulos);
  return S_OK;
}

HRESULT ServidorCadastro::Metodo38(LONG valor) { return Repassa("Metodo38", ArgumentosChamada("valor", valor)); }

HRESULT ServidorCadastro::Metodo39(LONG valor1, LONG valor2)
{
  return Repassa("Metodo39", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorCadastro::LeComplemento(WORD codigo, REG_CFRT_COMPLEMENTO* complemento)
{
  if (const HRESULT hr = Repassa("LeComplemento", ArgumentosChamada("codigo", codigo)); hr != S_OK)
    return hr;
  if (complemento == nullptr)
    return E_POINTER;
  Zera(complemento);
  return S_OK;
}

HRESULT ServidorCadastro::LeComplementoEx(WORD codigo, WORD quantidade, REG_CFRT_ITEM_COMPLEMENTO* itens)
{
  if (const HRESULT hr = Repassa("LeComplementoEx", ArgumentosChamada("codigo", codigo, "quantidade", quantidade));
      hr != S_OK)
    return hr;
  // A null array is accepted when no items are asked for; the fill below then writes nothing.
  if (quantidade > 0 && itens == nullptr)
    return E_POINTER;
  // Each of the caller's places gets a blank item, whatever `codigo` is.
  std::fill_n(itens, quantidade, REG_CFRT_ITEM_COMPLEMENTO{});
  return S_OK;
}

HRESULT ServidorCadastro::Metodo42(LONG valor1, WORD valor2, LONG valor3)
{
  // The result is that of the entry check alone; the three values serve only as the call's
  // arguments for the log and the fault rules.
  return Repassa("Metodo42", ArgumentosChamada("valor1", valor1, "valor2", valor2, "valor3", valor3));
}

HRESULT ServidorCadastro::Metodo43(LONG valor1, WORD valor2, LONG valor3)
{
  return Repassa("Metodo43", ArgumentosChamada("valor1", valor1, "valor2", valor2, "valor3", valor3));
}

HRESULT ServidorCadastro::Metodo44(LONG valor1, WORD valor2, LONG valor3)
{
  return Repassa("Metodo44", ArgumentosChamada("valor1", valor1, "valor2", valor2, "valor3", valor3));
}

HRESULT ServidorCadastro::Metodo46(REG_CFRT_46) { return Repassa("Metodo46", ArgumentosChamada()); }

HRESULT ServidorCadastro::Metodo50(LONG valor1, WORD valor2, LONG valor3)
{
  return Repassa("Metodo50", ArgumentosChamada("valor1", valor1, "valor2", valor2, "valor3", valor3));
}

HRESULT ServidorCadastro::Metodo51(LONG valor1, WORD valor2, LONG valor3)
{
  return Repassa("Metodo51", ArgumentosChamada("valor1", valor1, "valor2", valor2, "valor3", valor3));
}

HRESULT ServidorCadastro::Metodo52(REG_CFRT_CHAVE chave, LONG valor)
{
  // The key is a record and ArgumentosChamada takes whole numbers only, so its two fields are
  // given as separate arguments.
  return Repassa("Metodo52", ArgumentosChamada("chave", chave.valor, "chave2", chave.valor2, "valor", valor));
}

HRESULT ServidorCadastro::Metodo53(LONG valor1, LONG valor2)
{
  return Repassa("Metodo53", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorCadastro::Metodo54(LONG valor1, REG_CFRT_54, LONG valor2)
{
  // The record between the two values is not named and does not appear among the logged arguments.
  return Repassa("Metodo54", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorCadastro::Metodo55(LONG valor1, LONG valor2)
{
  return Repassa("Metodo55", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorCadastro::Metodo56(REG_CFRT_CHAVE chave, LONG valor)
{
  return Repassa("Metodo56", ArgumentosChamada("chave", chave.valor, "chave2", chave.valor2, "valor", valor));
}

HRESULT ServidorCadastro::Metodo57(LONG valor1, LONG valor2)
{
  return Repassa("Metodo57", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorCadastro::Metodo58(LONG valor1, REG_CFRT_58, LONG valor2)
{
  return Repassa("Metodo58", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}

HRESULT ServidorCadastro::Metodo59(LONG valor1, LONG valor2)
{
  return Repassa("Metodo59", ArgumentosChamada("valor1", valor1, "valor2", valor2));
}
