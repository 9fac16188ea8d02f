# bash completion for verbosa-cli
_verbosa_cli() {
    local cur prev words cword
    _init_completion -n = || return

    local commands="check preprocess generate autocorrect dedupe synonyms --help --version"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return
    fi

    local command=${words[1]} options
    case $command in
        check | preprocess) options="--allow-undefined --help" ;;
        generate)
            options="--project --order --random --count --length --autocorrect --rules
                     --similar --shingle-length --percent --links --separator --null -o
                     --out-dir --encoding --allow-undefined --quiet --help" ;;
        autocorrect) options="--rules --help" ;;
        dedupe) options="--method --shingle-length --percent --yes --quiet --help" ;;
        synonyms) options="--dictionary --no-standard --no-recent --into --help" ;;
        *) return ;;
    esac

    # Values of "--name=value" are completed like those of "--name value".
    if [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        cur=${cur#*=}
    fi
    case $prev in
        --project) _filedir zor; return ;;
        -o | --dictionary) _filedir; return ;;
        --out-dir) _filedir -d; return ;;
        --autocorrect | --links) COMPREPLY=($(compgen -W "on off" -- "$cur")); return ;;
        --similar) COMPREPLY=($(compgen -W "off exact shingles" -- "$cur")); return ;;
        --method) COMPREPLY=($(compgen -W "exact shingles" -- "$cur")); return ;;
        --encoding) COMPREPLY=($(compgen -W "utf8 cp1251" -- "$cur")); return ;;
        --into) COMPREPLY=($(compgen -W "text variables" -- "$cur")); return ;;
        --count) COMPREPLY=($(compgen -W "max" -- "$cur")); return ;;
        --length) COMPREPLY=($(compgen -W "off" -- "$cur")); return ;;
        --rules | --shingle-length | --percent | --separator) return ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == dedupe ]]; then
        _filedir -d
    else
        _filedir
    fi
}
complete -F _verbosa_cli verbosa-cli
